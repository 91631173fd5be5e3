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
    let k = 0;
    while (k < text.length) {
      // The characters up to the next comma, quote or line end, as one piece.
      let end = k;
      while (end < text.length && !',"\r\n'.includes(text[end])) ++end;
      field += text.slice(k, end);
      k = end;
      if (k === text.length) break;
      const c = text[k++];
      if (c === '"') {
        // A quoted part, where a doubled quote stands for one.
        for (;;) {
          const close = text.indexOf('"', k);
          if (close === -1) {
            field += text.slice(k);
            k = text.length;
            break;
          }
          field += text.slice(k, close);
          k = close + 1;
          if (text[k] !== '"') break;
          field += '"';
          ++k;
        }
      } else if (c === ",") {
        row.push(field);
        field = "";
      } else {
        if (c === "\r" && text[k] === "\n") ++k;
        row.push(field);
        rows.push(row);
        row = [];
        field = "";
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
