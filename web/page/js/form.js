// The site form, built from the engine's region table: the region menu (or
// the shares of a basin that lies in several regions), each characteristic of
// the regions with its unit and observed range, and the station.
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

  function init(regionTable, basins) {
    regions = regionTable;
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
  // values as typed.
  function inputs() {
    sync();
    const site = { site: element("field-site").value, region: regionCell() };
    for (const { characteristic } of characteristicsInUse()) {
      site[characteristic.column] = element(`field-${characteristic.column}`).value;
    }
    site.station = element("field-station").value;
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
    for (const [name, value] of Object.entries(site)) {
      if (!["site", "region", "station"].includes(name)) typed.set(name, value);
    }
    showCharacteristics();
    return unknown;
  }

  function clear() {
    typed.clear();
    element("field-site").value = "";
    element("field-station").value = "";
    for (const input of shareInputs()) input.value = "";
    showCharacteristics();
  }

  // Marks the shares of a basin with what the engine says of them.
  function markShares(note) {
    const message = element("message-region");
    message.hidden = !note || !basin();
    message.textContent = note ? note.text : "";
    message.className = note ? "field-message is-error" : "field-message";
    for (const input of shareInputs()) {
      if (note && basin()) input.setAttribute("aria-invalid", "true");
      else input.removeAttribute("aria-invalid");
    }
  }

  // Marks each field with what the engine says of its value: an error (the
  // value cannot be used) or a warning (outside the observed range).
  function mark(notes) {
    markShares(notes.region);
    for (const input of document.querySelectorAll("#site-form input[type=text][name]")) {
      const note = notes[input.name];
      const message = element(`message-${input.name}`);
      input.removeAttribute("aria-invalid");
      input.classList.remove("out-of-range");
      if (!message) continue;
      message.hidden = !note;
      message.className = "field-message";
      message.textContent = "";
      if (!note) continue;
      message.textContent = note.text;
      if (note.kind === "error") {
        input.setAttribute("aria-invalid", "true");
        message.classList.add("is-error");
      } else {
        input.classList.add("out-of-range");
        message.classList.add("is-warning");
      }
    }
  }

  return { init, inputs, fill, clear, mark, regionsInUse };
})();
