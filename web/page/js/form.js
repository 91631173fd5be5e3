// The site form, built from the engine's region table: the region menu (or
// the shares of a basin that lies in several regions), each characteristic of
// the regions with its unit and observed range, the station, the gaged
// estimates at the site and the further interval levels.
"use strict";

const SiteForm = (() => {
  let regions = [];
  // What the user typed in each field, kept while other regions are shown, so
  // that a characteristic two regions share keeps its value.
  const typed = new Map();
  // The regions whose characteristics the form shows, as their codes.
  let shownFor = null;
  // Whether the form offers the shares of a basin across regions.
  let basinsOffered = false;
  const element = (id) => document.getElementById(id);
  const basin = () => element("field-basin").checked;

  function shareRow(region) {
    const row = document.createElement("div");
    row.className = "share-row";
    const label = document.createElement("label");
    label.htmlFor = `share-${region.code}`;
    label.textContent = `${region.code}: ${region.title}`;
    const input = document.createElement("input");
    input.type = "text";
    input.id = `share-${region.code}`;
    input.inputMode = "decimal";
    input.dataset.region = region.code;
    input.setAttribute("aria-describedby", "hint-shares");
    const unit = document.createElement("span");
    unit.className = "unit";
    unit.textContent = "%";
    row.append(input, unit, label);
    return row;
  }

  // A return period's gaged discharge and its variance: a row of the table
  // of gaged values, each field named by its column.
  function gagedRow(period) {
    const row = document.createElement("tr");
    const heading = document.createElement("th");
    heading.scope = "row";
    const label = document.createElement("label");
    label.htmlFor = `field-${period.discharge}`;
    label.textContent = `${period.text}-year`;
    heading.append(label);
    row.append(heading);
    for (const [column, words] of [[period.discharge, "discharge"], [period.variance, "variance"]]) {
      const cell = document.createElement("td");
      const input = document.createElement("input");
      input.type = "text";
      input.id = `field-${column}`;
      input.name = column;
      input.inputMode = "decimal";
      input.spellcheck = false;
      input.dataset.message = "message-gaged";
      input.dataset.optional = "";
      input.setAttribute("aria-label", `Gaged ${period.text}-year ${words}`);
      input.setAttribute("aria-describedby", "hint-gaged message-gaged");
      cell.append(input);
      row.append(cell);
    }
    return row;
  }

  // The fields of the gaged values, in the order of a sites file's columns:
  // the record length, then each return period's discharge and variance.
  const gagedFields = () => [...element("gaged").querySelectorAll("input[name]")];

  // The fields that only a site with a value in them has as columns.
  const optionalFields = () => [...document.querySelectorAll("#site-form [data-optional]")];

  function init(regionTable, basins, gaged) {
    regions = regionTable;
    element("gaged-rows").replaceChildren(...gaged.periods.map(gagedRow));
    basinsOffered = basins;
    element("basin-choice").hidden = !basins;
    const select = element("field-region");
    for (const region of regions) {
      const option = document.createElement("option");
      option.value = region.code;
      option.textContent = `${region.code}: ${region.title}`;
      select.append(option);
    }
    element("share-rows").replaceChildren(...regions.map(shareRow));
    // Before the page reads the form for the new regions (a browser tells of
    // a new choice by an input event, then a change event; a script may send
    // the second alone).
    for (const control of [select, element("field-basin"), element("shares")]) {
      control.addEventListener("input", sync);
      control.addEventListener("change", sync);
    }
    showCharacteristics();
  }

  const regionByCode = (code) => regions.find((region) => region.code === code);

  function shareInputs() {
    return [...element("share-rows").querySelectorAll("input")];
  }

  // The regions the site lies in: the region chosen, or those of the basin
  // given a share, in the table's order.
  function regionsInUse() {
    if (!basin()) {
      const region = regionByCode(element("field-region").value);
      return region ? [region] : [];
    }
    return shareInputs().filter((input) => input.value.trim() !== "")
      .map((input) => regionByCode(input.dataset.region));
  }

  // The characteristics the regions ask for, in the table's order, each once
  // (with the regions that ask for it).
  function characteristicsInUse() {
    const seen = new Map();
    for (const region of regionsInUse()) {
      for (const characteristic of region.characteristics) {
        if (!seen.has(characteristic.column)) seen.set(characteristic.column, { characteristic, askedBy: [] });
        seen.get(characteristic.column).askedBy.push({ region, characteristic });
      }
    }
    return [...seen.values()];
  }

  function rangeText(askedBy) {
    const ranges = askedBy.filter(({ characteristic }) => characteristic.rangeChecked)
      .map(({ region, characteristic }) => `${characteristic.low} to ${characteristic.high}` +
        (askedBy.length > 1 ? ` (${region.code})` : ""));
    if (ranges.length === 0) return "No observed range is checked for it.";
    return `Observed range ${ranges.join(", ")} ${askedBy[0].characteristic.unitWords}.`;
  }

  function characteristicField({ characteristic, askedBy }) {
    const column = characteristic.column;
    const field = document.createElement("div");
    field.className = "field";
    field.dataset.column = column;
    const label = document.createElement("label");
    label.htmlFor = `field-${column}`;
    label.textContent = characteristic.title;
    const row = document.createElement("div");
    row.className = "unit-row";
    const input = document.createElement("input");
    input.type = "text";
    input.id = `field-${column}`;
    input.name = column;
    input.inputMode = "decimal";
    input.spellcheck = false;
    input.setAttribute("aria-describedby", `unit-${column} range-${column} message-${column}`);
    input.value = typed.get(column) ?? "";
    input.addEventListener("input", () => typed.set(column, input.value));
    const unit = document.createElement("span");
    unit.className = "unit";
    unit.id = `unit-${column}`;
    unit.textContent = characteristic.unit;
    unit.title = characteristic.unitWords;
    row.append(input, unit);
    const range = document.createElement("p");
    range.className = "hint";
    range.id = `range-${column}`;
    range.textContent = rangeText(askedBy);
    const message = document.createElement("p");
    message.className = "field-message";
    message.id = `message-${column}`;
    message.hidden = true;
    field.append(label, row, range, message);
    return field;
  }

  const regionsKey = () => regionsInUse().map((region) => region.code).join("+");

  function showCharacteristics() {
    element("region-choice").hidden = basin();
    element("shares").hidden = !basin();
    element("characteristics").replaceChildren(...characteristicsInUse().map(characteristicField));
    shownFor = regionsKey();
  }

  // Shows the characteristics of the regions chosen, unless they are shown.
  function sync() {
    if (shownFor !== regionsKey() || element("shares").hidden === basin()) showCharacteristics();
  }

  // The region cell: the region's code, or the basin's regions with their
  // shares as the batch's region column takes them ("PR=70+WC=30").
  function regionCell() {
    if (!basin()) return element("field-region").value;
    return shareInputs().filter((input) => input.value.trim() !== "")
      .map((input) => `${input.dataset.region}=${input.value.trim()}`).join("+");
  }

  // The site as the batch's sites file would hold it: its columns in order,
  // values as typed; a gaged value only when given (a sites file without
  // gaged values has no gaged columns), and the further levels when asked.
  function inputs() {
    sync();
    const site = { site: element("field-site").value, region: regionCell() };
    for (const { characteristic } of characteristicsInUse()) {
      site[characteristic.column] = element(`field-${characteristic.column}`).value;
    }
    site.station = element("field-station").value;
    for (const field of optionalFields()) {
      if (field.value.trim() !== "") site[field.name] = field.value;
    }
    return site;
  }

  // The parts of a region cell of shares, "CODE=SHARE" each ('+' between them,
  // not inside a share such as 7E+1).
  function shareParts(cell) {
    return cell.split(/\+(?=\s*[A-Za-z]{1,2}\s*=)/).map((part) => {
      const [code, share] = part.split("=");
      return { code: code.trim().toUpperCase(), share: (share ?? "").trim() };
    });
  }

  // Fills the form from `site` (the columns of a link); says which region code
  // is unknown when one is.
  function fill(site) {
    element("field-site").value = site.site ?? "";
    element("field-station").value = site.station ?? "";
    const cell = (site.region ?? "").trim();
    let unknown = null;
    element("field-basin").checked = basinsOffered && cell.includes("=");
    for (const input of shareInputs()) input.value = "";
    if (basin()) {
      for (const { code, share } of shareParts(cell)) {
        const input = element(`share-${code}`);
        if (input) input.value = share;
        else unknown ??= code;
      }
    } else {
      const region = regionByCode(cell.toUpperCase());
      element("field-region").value = (region ?? regions[0]).code;
      if (cell !== "" && !region) unknown = cell;
    }
    const optional = new Set();
    for (const field of optionalFields()) {
      field.value = site[field.name] ?? "";
      optional.add(field.name);
    }
    element("gaged").open ||= gagedFields().some((field) => field.value !== "");
    for (const [name, value] of Object.entries(site)) {
      if (!["site", "region", "station"].includes(name) && !optional.has(name)) typed.set(name, value);
    }
    showCharacteristics();
    return unknown;
  }

  function clear() {
    typed.clear();
    element("field-site").value = "";
    element("field-station").value = "";
    for (const input of [...shareInputs(), ...optionalFields()]) input.value = "";
    showCharacteristics();
  }

  // Marks `input` as holding a value that cannot be used, or not.
  function invalid(input, flag) {
    if (flag) {
      if (input.getAttribute("aria-invalid") !== "true") input.setAttribute("aria-invalid", "true");
    } else if (input.hasAttribute("aria-invalid")) {
      input.removeAttribute("aria-invalid");
    }
  }

  // Marks the shares of a basin with what the engine says of them.
  function markShares(note) {
    const message = element("message-region");
    Writes.hidden(message, !note || !basin());
    Writes.text(message, note ? note.text : "");
    Writes.className(message, note ? "field-message is-error" : "field-message");
    for (const input of shareInputs()) invalid(input, note && basin());
  }

  // Marks each field with what the engine says of its value: an error (the
  // value cannot be used) or a warning (outside the observed range). Fields
  // that share one message (the gaged values) show the first note of theirs.
  function mark(notes) {
    markShares(notes.region);
    const said = new Map();
    for (const input of document.querySelectorAll("#site-form input[type=text][name]")) {
      const note = notes[input.name];
      const id = input.dataset.message ?? `message-${input.name}`;
      if (!said.has(id) || (!said.get(id) && note)) said.set(id, note);
      invalid(input, note && note.kind === "error");
      input.classList.toggle("out-of-range", Boolean(note) && note.kind !== "error");
    }
    for (const [id, note] of said) {
      const message = element(id);
      if (!message) continue;
      Writes.hidden(message, !note);
      Writes.className(message, note ? `field-message ${note.kind === "error" ? "is-error" : "is-warning"}`
        : "field-message");
      Writes.text(message, note ? note.text : "");
    }
    if (said.get("message-gaged") && !element("gaged").open) element("gaged").open = true;
  }

  return { init, inputs, fill, clear, mark, regionsInUse };
})();
