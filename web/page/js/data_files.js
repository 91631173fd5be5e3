// The data files the estimates use: the bundled sample data, or the user's own
// two files read in the browser, shown with their SHA-256 digests and the
// checker's findings.
"use strict";

const DataFiles = (() => {
  const element = (id) => document.getElementById(id);
  // Data files larger than this are refused before they are read.
  const largestFile = 16 * 1024 * 1024;
  let onChange = () => {};
  // What the panel shows: the answer of the last load, or null.
  let shown = null;
  // The reads of the user's files so far: only the last one's files are used.
  let reads = 0;

  function init(loaded, changed) {
    onChange = changed;
    for (const radio of document.querySelectorAll("input[name=data]")) {
      radio.addEventListener("change", () => choose(radio.value));
    }
    element("file-regression").addEventListener("change", readOwn);
    element("file-station").addEventListener("change", readOwn);
    use(loaded, {});
  }

  function choose(which) {
    element("own-files").hidden = which !== "own";
    ++reads;
    if (which === "sample") {
      use(Engine.useSample(), {});
    } else {
      readOwn();
    }
  }

  async function readOwn() {
    const files = { regression: element("file-regression").files[0], station: element("file-station").files[0] };
    if (!files.regression || !files.station) {
      use(null, files, "Choose both data files: the regression data file and the station-ratio file.");
      return;
    }
    const large = Object.values(files).find((file) => file.size > largestFile);
    if (large) {
      use(null, files, `${large.name} is larger than ${largestFile / 1024 / 1024} MiB: it is not a data file.`);
      return;
    }
    const read = ++reads;
    try {
      const [regression, station] = await Promise.all(
        [files.regression, files.station].map(async (file) => new Uint8Array(await file.arrayBuffer())));
      if (read === reads) use(Engine.useOwn(regression, station), files);
    } catch (error) {
      if (read === reads) use(null, files, `The files cannot be read: ${error.message}`);
    }
  }

  function cell(name, text, className) {
    const item = document.createElement(name);
    item.textContent = text;
    if (className) item.className = className;
    return item;
  }

  function filesTable(loaded, picked) {
    const table = document.createElement("table");
    table.className = "data-files";
    const head = document.createElement("tr");
    head.append(cell("th", "File"), cell("th", "SHA-256"));
    table.append(head);
    for (const file of loaded.files) {
      const row = document.createElement("tr");
      row.dataset.role = file.role;
      const name = cell("td", file.name);
      const chosen = picked[file.role];
      if (chosen && chosen.name !== file.name) name.append(cell("div", `(${chosen.name})`, "hint"));
      const digest = cell("td", file.sha256, "digest");
      digest.dataset.field = `sha256_${file.role}`;
      row.append(name, digest);
      table.append(row);
    }
    return table;
  }

  function findingsList(check) {
    const box = document.createElement("div");
    box.className = "check";
    box.append(cell("h3", "Checker's findings"));
    const list = document.createElement("ul");
    list.className = "findings";
    for (const finding of check.findings) {
      const item = cell("li", finding.text, finding.severity);
      item.dataset.code = finding.code;
      item.dataset.line = finding.line;
      list.append(item);
    }
    if (check.findings.length) box.append(list);
    const summary = cell("p", check.summary, check.errors ? "check-summary has-errors" : "check-summary");
    summary.id = "check-summary";
    box.append(summary);
    return box;
  }

  function failuresList(loaded) {
    const items = [];
    if (!loaded.ok) items.push(cell("p", `These files cannot be used: ${loaded.failure}.`, "notice notice-error"));
    for (const failure of loaded.regionFailures) {
      items.push(cell("p", `Region ${failure.code} cannot be estimated: ${failure.text}.`,
        "notice notice-error"));
    }
    return items;
  }

  // Shows what was loaded (or why nothing was) and tells the page; the
  // checker's findings follow once the page has shown its result.
  function use(loaded, picked, problem = null) {
    const status = element("data-status");
    const parts = [];
    if (problem) parts.push(cell("p", problem, "notice notice-warning"));
    if (loaded) {
      parts.push(cell("p", loaded.sample ? "Bundled synthetic sample data, for trying the program out; not for design."
        : "Your own data files, read in this browser only."));
      parts.push(filesTable(loaded, picked), ...failuresList(loaded));
      const checking = cell("p", "Checking the files\u2026", "hint");
      checking.id = "check-summary";
      parts.push(checking);
    }
    status.replaceChildren(...parts);
    status.dataset.state = loaded ? "checking" : "waiting";
    shown = loaded;
    onChange(loaded && loaded.ok ? loaded : null, loaded);
    if (loaded) setTimeout(() => showCheck(loaded), 0);
  }

  function showCheck(loaded) {
    if (shown !== loaded) return;  // other files were chosen since
    loaded.check = Engine.check();
    element("check-summary").replaceWith(findingsList(loaded.check));
    element("data-status").dataset.state = "checked";
    onChange(loaded.ok ? loaded : null, loaded);
  }

  return { init };
})();
