// The estimates of a site: the table of the return periods, the site's
// summary and warnings, where the numbers come from, and the downloads.
"use strict";

const Results = (() => {
  const element = (id) => document.getElementById(id);
  // The columns of the table at hand, and the return periods (a row each).
  let columns = [];
  let periods = [];
  // The part that the records of the site's own estimate name.
  let combinedPart = "";
  // Headings of the site's own record fields, by name, and the fields the
  // page does not show beside the table.
  let siteHeadings = new Map();
  let notShown = new Set();
  let current = null;

  function headingCell(column) {
    const heading = document.createElement("th");
    heading.scope = "col";
    heading.dataset.field = column.field;
    if (column.words && column.words.toLowerCase() !== column.heading.toLowerCase()) {
      const abbreviation = document.createElement("abbr");
      abbreviation.title = column.words;
      abbreviation.textContent = column.heading;
      heading.append(abbreviation);
    } else {
      heading.append(column.heading);
    }
    if (column.unit) {
      const unit = document.createElement("span");
      unit.className = "unit-note";
      unit.textContent = column.unit;
      heading.append(unit);
    }
    return heading;
  }

  // A table's heading from the engine's columns (each cell names the record
  // field it shows, as the batch's CSV header does), and its eleven rows.
  function layTable(table, tableColumns) {
    const groups = document.createElement("tr");
    const names = document.createElement("tr");
    tableColumns.forEach((column, k) => {
      const heading = headingCell(column);
      if (!column.group) {
        heading.rowSpan = 2;
        groups.append(heading);
        return;
      }
      if (tableColumns[k - 1].group !== column.group) {
        const group = document.createElement("th");
        group.scope = "colgroup";
        group.colSpan = tableColumns.filter((c) => c.group === column.group).length;
        group.className = "group-start";
        const words = document.createElement(column.groupWords ? "abbr" : "span");
        if (column.groupWords) words.title = column.groupWords;
        words.textContent = column.group;
        group.append(words);
        groups.append(group);
        heading.classList.add("group-start");
      }
      names.append(heading);
    });
    table.tHead.replaceChildren(groups, names);
    table.tBodies[0].replaceChildren(...periods.map(() => emptyRow(tableColumns)));
    table.dataset.columns = columnsKey(tableColumns);
  }

  const columnsKey = (tableColumns) => tableColumns.map((column) => column.field).join(",");

  function init(tables) {
    columns = tables.columns;
    periods = tables.returnPeriods;
    combinedPart = tables.combinedPart;
    siteHeadings = new Map(tables.siteFields.map((field) => [field.name, field.heading]));
    notShown = new Set(tables.fieldsNotShown);
    const table = element("estimates-table");
    table.dataset.part = combinedPart;
    layTable(table, columns);
    plotSize.observe(element("plot"));
  }

  function emptyRow(tableColumns) {
    const line = document.createElement("tr");
    tableColumns.forEach((column, k) => {
      const cell = document.createElement(k === 0 ? "th" : "td");
      if (k === 0) cell.scope = "row";
      cell.dataset.field = column.field;
      if (column.field === "discharge") cell.classList.add("discharge");
      if (column.group && tableColumns[k - 1].group !== column.group) cell.classList.add("group-start");
      line.append(cell);
    });
    return line;
  }

  // Writes the records' fields into the table's cells, which stay in place
  // while the columns do.
  function fillTable(table, records, beyond) {
    if (table.dataset.columns !== columnsKey(columns)) layTable(table, columns);
    const lines = table.tBodies[0].rows;
    records.forEach((record, k) => {
      lines[k].classList.toggle("beyond", beyond[k]);
      columns.forEach((column, c) => Writes.text(lines[k].cells[c], record[column.field]));
    });
  }

  // The tables of each region's own estimate shown, by the region's code.
  let partTables = new Map();

  function partTable(part) {
    const scroll = document.createElement("div");
    scroll.className = "table-scroll";
    scroll.tabIndex = 0;
    scroll.setAttribute("role", "region");
    const table = document.createElement("table");
    table.className = "estimates";
    table.id = `estimates-${part.part}`;
    table.dataset.part = part.part;
    table.createCaption();
    table.createTHead();
    table.createTBody();
    scroll.append(table);
    return { scroll, table };
  }

  // Each region's own estimate of a basin across regions, a table each (none
  // for a site in one region); the tables stay while the regions do, and only
  // their cells that differ change.
  function showParts(result, records) {
    const list = element("part-list");
    const kept = result.parts.map((part) => part.part).join(",") === [...partTables.keys()].join(",");
    if (!kept) partTables = new Map(result.parts.map((part) => [part.part, partTable(part)]));
    for (const part of result.parts) {
      const { scroll, table } = partTables.get(part.part);
      Writes.text(table.caption, part.caption);
      if (scroll.getAttribute("aria-label") !== part.caption) scroll.setAttribute("aria-label", part.caption);
      fillTable(table, records.filter((record) => record.part === part.part), part.beyond);
    }
    if (!kept) list.replaceChildren(...[...partTables.values()].map(({ scroll }) => scroll));
    Writes.hidden(element("part-tables"), result.parts.length === 0);
  }

  // The site's own fields of its records: those beside its cells as typed and
  // the numbers of each row.
  function siteFieldsOf(record, inputs) {
    const tableFields = new Set(columns.map((column) => column.field));
    return Object.keys(record).filter((name) =>
      !(name in inputs) && !tableFields.has(name) && !notShown.has(name));
  }

  // What each list (the summary, the warnings) shows: its elements and the
  // kinds of its items, by container.
  const lists = new WeakMap();

  // Shows the items of a list in `container`: `kinds` names each item's kind,
  // `texts` gives the texts of its elements, and `build` makes its elements.
  // While the kinds stay (as the summary's do from one keystroke to the next)
  // the elements stay in place and only the texts that differ change, so that
  // the page has less to lay out again and nothing new to collect.
  function showList(container, kinds, texts, build) {
    const shown = lists.get(container);
    if (shown !== undefined && shown.kinds === kinds) {
      texts.forEach((text, k) => Writes.text(shown.elements[k], text));
      return;
    }
    const elements = build();
    container.replaceChildren(...elements);
    lists.set(container, { kinds, elements });
  }

  // The plot's width as the page was last laid out, kept by an observer of
  // its size, so that a new result need not lay the page out half way through
  // to read it; read from the page while the plot has none (while the result
  // was hidden).
  let plotWidth = 0;
  const plotSize = new ResizeObserver(() => (plotWidth = element("plot").clientWidth));

  function plotRoom() {
    if (plotWidth === 0) plotWidth = element("plot").clientWidth;
    return plotWidth;
  }

  function showMessage(text, kind) {
    const box = element("results-message");
    Writes.className(box, kind ? `notice notice-${kind}` : "notice");
    Writes.text(box, text);
  }

  function hide() {
    Writes.hidden(element("result"), true);
    current = null;
  }

  function summaryElements({ term, value, field }) {
    const dt = document.createElement("dt");
    dt.textContent = term;
    const dd = document.createElement("dd");
    dd.textContent = value;
    if (field) dd.dataset.field = field;
    if (field && !value) dd.classList.add("empty");
    return [dt, dd];
  }

  // The summary's entries: a term each, its value and the record field it
  // shows (none for the site as typed).
  function summary(result, inputs, record) {
    const entries = [];
    if (inputs.site) entries.push({ term: "Site", value: inputs.site });
    entries.push({ term: "Region", value: result.regionText });
    for (const characteristic of result.characteristics) {
      entries.push({ term: characteristic.title, value: characteristic.text });
    }
    entries.push({ term: "Station adjustment", value: result.proximityText });
    if (result.gagedText) entries.push({ term: "Gaged estimates", value: result.gagedText });
    for (const name of siteFieldsOf(record, inputs)) {
      entries.push({ term: siteHeadings.get(name) ?? name, value: record[name], field: name });
    }
    return entries;
  }

  function showSummary(entries) {
    const kinds = entries.map(({ value, field }) => (field ? `${field}${value ? "" : " empty"}` : "")).join(",");
    showList(element("site-summary"), kinds, entries.flatMap(({ term, value }) => [term, value]),
      () => entries.flatMap(summaryElements));
  }

  function warningItem(warning) {
    const item = document.createElement("li");
    item.textContent = warning.text;
    item.dataset.code = warning.code;
    return item;
  }

  function showWarnings(warnings) {
    showList(element("site-warnings"), warnings.map((warning) => warning.code).join(","),
      warnings.map((warning) => warning.text), () => warnings.map(warningItem));
  }

  function checkWords(check) {
    if (!check || check.errors === 0) return "";
    return `The checker found ${check.summary.replace(/,.*/, "")} in these data files (see Data ` +
      "files): these estimates may be wrong.";
  }

  function show(result, inputs, data) {
    current = { result, inputs };
    const plot = element("plot");
    Writes.hidden(element("result"), false);
    const room = plotRoom();
    Writes.hidden(element("sample-mark"), !data.sample);
    const check = element("check-mark");
    const checked = checkWords(data.check);
    Writes.text(check, checked);
    Writes.hidden(check, checked === "");
    // The site's own records, then for a basin across regions each region's
    // own records (their part the region's code).
    columns = result.columns;
    const all = Records.read(result.csv);
    const records = all.filter((record) => record.part === combinedPart);
    showSummary(summary(result, inputs, records[0]));
    showWarnings(result.warnings);
    Writes.text(element("table-caption"), result.caption);
    fillTable(element("estimates-table"), records, result.beyond);
    showParts(result, all);
    const drawing = Plot.draw(records, result, data.sample, room);
    const [, , width, height] = drawing.attributes.viewBox.split(" ");
    const ratio = `${width} / ${height}`;
    if (plot.style.aspectRatio !== ratio) plot.style.aspectRatio = ratio;
    Plot.place(plot, drawing);
    Writes.text(element("plot-caption"), result.plotCaption);
    Writes.text(element("provenance"), result.provenance);
    const address = SiteHistory.addressOf(inputs);
    const link = element("share-link");
    if (link.value !== address) link.value = address;
    Writes.text(element("print-link"), address);
  }

  // A file name from the site's name: letters, digits, '.', '-' and '_' kept.
  function fileName(extension) {
    const name = (current.inputs.site || "site").replace(/[^A-Za-z0-9._-]/g, "_");
    return `${name}.${extension}`;
  }

  function download(text, type, extension) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = fileName(extension);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  async function copyLink() {
    const link = element("share-link");
    const button = element("copy-link");
    link.select();
    try {
      await navigator.clipboard.writeText(link.value);
    } catch {
      document.execCommand("copy");
    }
    button.textContent = "Copied";
    setTimeout(() => (button.textContent = "Copy link"), 1500);
  }

  function bindActions() {
    element("download-csv").addEventListener("click", () => {
      if (current) download(current.result.csv, "text/csv", "csv");
    });
    element("download-json").addEventListener("click", () => {
      if (current) download(current.result.json, "application/json", "json");
    });
    element("print-page").addEventListener("click", () => window.print());
    element("copy-link").addEventListener("click", copyLink);
  }

  return { init, show, hide, showMessage, bindActions };
})();
