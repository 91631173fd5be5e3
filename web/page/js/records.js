// The site's records as the engine writes them for the CSV download, read
// back into fields by name: what the table and the record fields beside it
// show, so that the page shows exactly what the downloads hold.
"use strict";

const Records = (() => {
  // The rows of a CSV text by RFC 4180: fields separated by commas, quoted
  // where they hold commas, quotes or line ends, rows ending with CR LF.
  function rowsOf(text) {
    const rows = [];
    let row = [];
    let field = "";
    let quoted = false;
    for (let k = 0; k < text.length; ++k) {
      const c = text[k];
      if (quoted) {
        if (c === '"' && text[k + 1] === '"') {
          field += '"';
          ++k;
        } else if (c === '"') {
          quoted = false;
        } else {
          field += c;
        }
      } else if (c === '"') {
        quoted = true;
      } else if (c === ",") {
        row.push(field);
        field = "";
      } else if (c === "\r" || c === "\n") {
        if (c === "\r" && text[k + 1] === "\n") ++k;
        row.push(field);
        rows.push(row);
        row = [];
        field = "";
      } else {
        field += c;
      }
    }
    if (field !== "" || row.length) rows.push([...row, field]);
    return rows;
  }

  // The records of a CSV text, each an object of its fields by name.
  function read(text) {
    const [header, ...rows] = rowsOf(text);
    return rows.map((row) => Object.fromEntries(header.map((name, k) => [name, row[k] ?? ""])));
  }

  return { read };
})();
