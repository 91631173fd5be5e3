// The page's start and its one loop: every edit of the form estimates the site
// again with the data in use and shows the result or why there is none.
"use strict";

const Page = (() => {
  const element = (id) => document.getElementById(id);
  let data = null;
  let dataProblem = "";
  let linkProblem = null;
  // For the benchmark and the tests: when the first result showed, and how
  // long the last estimate took.
  const timing = { firstResult: null, lastEstimate: null };

  // Whether the page shows a result: the user settles on a site only then.
  let showing = false;

  // Shows `text` (of `kind`) in place of a result.
  function noResult(text, kind) {
    showing = false;
    Results.hide();
    Results.showMessage(text, kind);
  }

  function refresh() {
    const inputs = SiteForm.inputs();
    const started = performance.now();
    const notes = Engine.fieldNotes(inputs, SiteForm.regionsInUse().map((region) => region.code));
    SiteForm.mark(notes.fields);
    if (linkProblem) return noResult(linkProblem, "error");
    if (!data) return noResult(dataProblem, "error");
    if (notes.missing.length) return noResult(notes.prompt, "");
    const result = Engine.estimate(inputs);
    if (!result.ok) {
      // The estimate names the field at fault, which may have read well alone
      // (a drainage area of 0 has no logarithm).
      if (result.field) notes.fields[result.field] = { kind: "error", text: result.failure };
      SiteForm.mark(notes.fields);
      return noResult(`No estimate: ${result.failure}.`, "error");
    }
    showing = true;
    Results.showMessage("", "");
    Results.show(result, inputs, data);
    timing.lastEstimate = performance.now() - started;
    if (timing.firstResult === null) timing.firstResult = performance.now();
  }

  function edited() {
    linkProblem = null;
    refresh();
    SiteHistory.edited(SiteForm.inputs());
  }

  // A site with a result that the user leaves (a field, the Estimate button)
  // becomes an entry of the history of its own.
  function settled() {
    if (showing) SiteHistory.settle(SiteForm.inputs());
  }

  function restore(site) {
    const unknown = SiteForm.fill(site);
    // In the words of the records' error for that region cell.
    const refusal = () => Engine.estimate({ site: "", region: site.region, drainage_area: "" }).failure;
    linkProblem = unknown === null ? null
      : `No estimate for the link's site: ${refusal()}. Choose the site's region.`;
    refresh();
  }

  function dataChanged(loaded, attempted) {
    data = loaded;
    dataProblem = attempted && !attempted.ok ? "The data files cannot be used: see Data files." :
      "Choose both data files, or the bundled sample data.";
    refresh();
  }

  async function start() {
    let loaded;
    try {
      loaded = await Engine.start();
    } catch (error) {
      Results.showMessage(`The estimate engine did not start in this browser: ${error}`, "error");
      return;
    }
    const tables = Engine.tables();
    element("version").textContent = `Version ${tables.version}.`;
    SiteForm.init(tables.regions, tables.basins, tables.gaged);
    Results.init(tables);
    Results.bindActions();
    Plot.init(tables);
    const form = element("site-form");
    form.addEventListener("input", edited);
    form.addEventListener("change", (event) => {
      if (event.target.id === "field-region" || event.target.id === "field-basin") edited();
      settled();
    });
    form.addEventListener("submit", (event) => {
      event.preventDefault();
      refresh();
      settled();
      element("results").focus();
    });
    element("clear-form").addEventListener("click", () => {
      SiteForm.clear();
      edited();
    });
    SiteHistory.onReturn(restore);
    // The plot takes the width of the window.
    let resizing = null;
    window.addEventListener("resize", () => {
      clearTimeout(resizing);
      resizing = setTimeout(refresh, 150);
    });
    const site = SiteHistory.siteInAddress();
    DataFiles.init(loaded, dataChanged);
    if (site) {
      SiteHistory.markSettled();
      restore(site);
    }
    document.body.dataset.ready = "true";
  }

  return { start, timing, refresh };
})();

window.floodfreqPage = Page;
Page.start();
