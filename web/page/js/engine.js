// The estimate engine, compiled to WebAssembly: starts it and holds the data
// files in use. Every estimate, check and record comes from it.
"use strict";

const Engine = (() => {
  let module = null;
  let session = null;
  // The folder of the engine's memory file system whose data files are in use.
  let folder = null;

  // Starts the engine and loads the bundled sample data.
  async function start() {
    module = await createFloodfreqEngine();
    session = new module.Session();
    return useSample();
  }

  // The engine's tables, for the form, the table and the plot.
  const tables = () => ({
    version: module.version(),
    regions: module.regions(),
    regionList: module.regionList(),
    basins: module.basinsAcrossRegions(),
    returnPeriods: module.returnPeriods(),
    columns: module.tableColumns(),
    gaged: module.gagedColumns(),
    combinedPart: module.combinedPart(),
    siteFields: module.siteFields(),
    fieldsNotShown: module.fieldsNotShown(),
    plotFields: module.plotFields(),
  });

  // The data files of a folder of the engine's memory file system, loaded as
  // the batch loads those of its working folder, so that the records name them
  // as a batch run in that folder does.
  function useFolder(name) {
    folder = name;
    module.FS.chdir(folder);
    return session.useWorkingFolder();
  }

  const useSample = () => useFolder(module.sampleFolder());

  // The user's two files, as bytes: written to the engine's own memory file
  // system (never anywhere else) and loaded from there.
  function useOwn(regression, station) {
    const own = module.ownFolder();
    const names = module.dataFileNames();
    module.FS.writeFile(`${own}/${names.regression}`, regression);
    module.FS.writeFile(`${own}/${names.station}`, station);
    return useFolder(own);
  }

  // The checker's findings on the data files in use.
  function check() {
    module.FS.chdir(folder);
    return module.checkWorkingFolder();
  }

  // The site of the form's `inputs`: every field but the further interval
  // levels is a column of the site's row.
  function estimate(inputs) {
    const { interval, ...site } = inputs;
    return session.estimate(site, interval ?? "");
  }
  // Notes on the form's fields, read as the regions `codes` read them.
  const fieldNotes = (inputs, codes) => module.fieldNotes(inputs, codes);

  return { start, tables, useSample, useOwn, check, estimate, fieldNotes };
})();
