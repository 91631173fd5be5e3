// The frequency curve of a site as SVG: peak discharge on a logarithmic axis
// against annual exceedance probability on a normal-probability axis, the 90
// percent prediction interval as a band, dashed where the site lies beyond
// the observed data.
"use strict";

const Plot = (() => {
  const svgNs = "http://www.w3.org/2000/svg";
  // The plot takes its container's width, within these, in the units of its
  // text (12 of them to a line of labels), so that its words stay readable on
  // a phone.
  const widest = 760;
  const narrowest = 340;
  const margin = { left: 74, right: 20, top: 76, bottom: 66 };
  // The discharge labels, with a comma between thousands (one formatter for
  // every label: making one for each takes longer than the whole drawing).
  const thousands = new Intl.NumberFormat("en-US");
  let periods = [];
  // The record fields of the discharge and the bounds of the interval drawn.
  let fields = {};

  function init(tables) {
    periods = tables.returnPeriods;
    fields = tables.plotFields;
  }

  // An element of a drawing, as its name, attributes, text and the elements
  // inside it; place() puts a drawing on the page.
  function node(name, attributes = {}, text = null) {
    const children = [];
    return { name, attributes, text, children, append: (...items) => children.push(...items) };
  }

  // The drawing shown in each container, each of its items beside the element
  // that shows it.
  const shown = new WeakMap();

  function made(item) {
    const element = document.createElementNS(svgNs, item.name);
    for (const name in item.attributes) element.setAttribute(name, item.attributes[name]);
    if (item.text !== null) element.textContent = item.text;
    else element.append(...item.children.map(made));
    item.element = element;
    return element;
  }

  // Makes the elements of `parent`, which show the items `before`, show
  // `items` instead: an element whose item has the same name stays, and only
  // the attributes and texts that differ from its item before are written, so
  // that a drawing much like the one before (a keystroke's) lays out and
  // paints only what changed, and nothing is read back from the page.
  function placeAll(parent, items, before) {
    items.forEach((item, k) => {
      const old = before[k];
      if (old === undefined) {
        parent.append(made(item));
        return;
      }
      if (old.name !== item.name) {
        old.element.replaceWith(made(item));
        return;
      }
      const element = (item.element = old.element);
      for (const name in old.attributes) {
        if (!Object.hasOwn(item.attributes, name)) element.removeAttribute(name);
      }
      for (const name in item.attributes) {
        const value = item.attributes[name];
        const was = old.attributes[name];
        if (was !== value && (was === undefined || String(was) !== String(value))) {
          element.setAttribute(name, value);
        }
      }
      if (item.text !== null) {
        if (old.text !== item.text) Writes.newText(element, item.text);
      } else if (old.text !== null) {
        element.textContent = "";
        placeAll(element, item.children, []);
      } else {
        placeAll(element, item.children, old.children);
      }
    });
    for (const old of before.slice(items.length)) old.element.remove();
  }

  // Shows the drawing `svg` (of draw()) in `container`, in place of what it
  // holds.
  function place(container, svg) {
    const before = shown.get(container);
    if (before === undefined) {
      container.replaceChildren(made(svg));
    } else {
      placeAll(container, [svg], [before]);
    }
    shown.set(container, svg);
  }

  // Discharge ticks at 1, 2 and 5 times each power of ten (only the powers
  // over a wide span), covering [low, high].
  function dischargeTicks(low, high) {
    const first = Math.floor(Math.log10(low));
    const last = Math.ceil(Math.log10(high));
    const steps = last - first > 4 ? [1] : [1, 2, 5];
    const ticks = [];
    for (let power = first; power <= last; ++power) {
      for (const step of steps) ticks.push(step * 10 ** power);
    }
    const below = ticks.filter((tick) => tick <= low).pop() ?? ticks[0];
    const above = ticks.find((tick) => tick >= high) ?? ticks[ticks.length - 1];
    return ticks.filter((tick) => tick >= below && tick <= above);
  }

  const probability = (years) => {
    const p = 1 / years;
    return p >= 0.1 ? p.toFixed(p === 0.5 || p === 0.2 ? 1 : 3).replace(/0+$/, "") : String(+p.toPrecision(2));
  };

  // Labels along an axis, each left out where it would run into the one
  // before (the short return periods lie close together on a narrow plot).
  function spacedLabels(group, labels, y) {
    let end = -Infinity;
    for (const { x, text } of labels) {
      const half = 3.4 * text.length;
      if (x - half < end + 4) continue;
      group.append(node("text", { x, y, "text-anchor": "middle" }, text));
      end = x + half;
    }
  }

  // The plot of a site's `records` (one per return period, by field name),
  // with the titles and flags of its `result`, as a drawing for place().
  function draw(records, result, sample, room) {
    const width = Math.max(narrowest, Math.min(widest, Math.round(room || widest)));
    const height = width < 560 ? 420 : 470;
    const rows = records.map((record, k) => ({
      z: periods[k].deviate,
      q: Number(record[fields.discharge]),
      low: Number(record[fields.low]),
      high: Number(record[fields.high]),
      beyond: result.beyond[k],
      years: periods[k].text,
      record,
    }));
    const drawable = (value) => value > 0 && Number.isFinite(value);
    const values = rows.flatMap((row) => [row.q, row.low, row.high]).filter(drawable);
    if (values.length === 0) return node("svg", { viewBox: "0 0 400 40", role: "img",
      "aria-label": "no plot" }, null);
    const ticks = dischargeTicks(Math.min(...values), Math.max(...values));
    const zLow = periods[0].deviate - 0.2;
    const zHigh = periods[periods.length - 1].deviate + 0.2;
    const left = margin.left;
    const right = width - margin.right;
    const top = margin.top;
    const bottom = height - margin.bottom;
    const x = (z) => left + ((z - zLow) / (zHigh - zLow)) * (right - left);
    const yLow = Math.log10(ticks[0]);
    const yHigh = Math.log10(ticks[ticks.length - 1]);
    const y = (q) => bottom - ((Math.log10(q) - yLow) / (yHigh - yLow)) * (bottom - top);

    const svg = node("svg", {
      viewBox: `0 0 ${width} ${height}`,
      role: "img",
      "aria-labelledby": "plot-title plot-desc",
    });
    svg.append(node("title", { id: "plot-title" }, result.plotTitle));
    svg.append(node("desc", { id: "plot-desc" }, "Frequency curve of the estimates in the table above, " +
      "with the band of the 90 percent prediction interval."));
    // The title, without the site's name where that would not fit.
    const title = 8.2 * result.plotTitle.length < width - left ? result.plotTitle : result.plotShortTitle;
    svg.append(node("text", { x: left, y: 20, class: "plot-title" }, title));

    const grid = node("g", { class: "grid" });
    for (const tick of ticks) grid.append(node("line", { x1: left, x2: right, y1: y(tick), y2: y(tick) }));
    for (const row of rows) grid.append(node("line", { x1: x(row.z), x2: x(row.z), y1: top, y2: bottom }));
    svg.append(grid);

    const banded = rows.filter((row) => drawable(row.low) && drawable(row.high));
    const band = banded.map((row) => `${x(row.z)},${y(row.low)}`)
      .concat(banded.slice().reverse().map((row) => `${x(row.z)},${y(row.high)}`));
    if (band.length > 2) svg.append(node("polygon", { class: "band", points: band.join(" ") }));

    for (let k = 1; k < rows.length; ++k) {
      const [a, b] = [rows[k - 1], rows[k]];
      if (!(drawable(a.q) && drawable(b.q))) continue;
      svg.append(node("line", {
        class: b.beyond ? "curve beyond" : "curve",
        x1: x(a.z), y1: y(a.q), x2: x(b.z), y2: y(b.q),
      }));
    }
    for (const row of rows) {
      if (!drawable(row.q)) continue;
      const point = node("circle", { class: "point", cx: x(row.z), cy: y(row.q), r: 3.5 });
      point.append(node("title", {}, `${row.years}-year: ${row.record[fields.discharge]} cfs ` +
        `(90 percent interval ${row.record[fields.low]} to ${row.record[fields.high]})`));
      svg.append(point);
    }

    const axis = node("g", { class: "axis" });
    axis.append(node("line", { x1: left, x2: right, y1: bottom, y2: bottom }));
    axis.append(node("line", { x1: left, x2: left, y1: top, y2: bottom }));
    axis.append(node("line", { x1: left, x2: right, y1: top, y2: top }));
    for (const tick of ticks) {
      axis.append(node("line", { x1: left - 5, x2: left, y1: y(tick), y2: y(tick) }));
      axis.append(node("text", { x: left - 8, y: y(tick) + 4, "text-anchor": "end" },
        thousands.format(tick)));
    }
    spacedLabels(axis, rows.map((row) => ({ x: x(row.z), text: probability(Number(row.years)) })),
      bottom + 17);
    spacedLabels(axis, rows.map((row) => ({ x: x(row.z), text: row.years })), top - 7);
    axis.append(node("text", { x: (left + right) / 2, y: height - 22, "text-anchor": "middle",
      class: "axis-title" }, "Annual exceedance probability"));
    axis.append(node("text", { x: (left + right) / 2, y: top - 28, "text-anchor": "middle",
      class: "axis-title" }, "Return period, years"));
    axis.append(node("text", { x: 16, y: (top + bottom) / 2, "text-anchor": "middle", class: "axis-title",
      transform: `rotate(-90 16 ${(top + bottom) / 2})` }, "Peak discharge, cubic feet per second"));
    svg.append(axis);

    const key = node("g", { transform: `translate(${left + 12}, ${top + 14})` });
    key.append(node("rect", { x: 0, y: -9, width: 22, height: 12, class: "band" }));
    key.append(node("text", { x: 28, y: 1 }, "90 percent prediction interval"));
    key.append(node("line", { x1: 0, x2: 22, y1: 16, y2: 16, class: "curve" }));
    key.append(node("text", { x: 28, y: 20 }, "estimate"));
    if (rows.some((row) => row.beyond)) {
      key.append(node("line", { x1: 0, x2: 22, y1: 34, y2: 34, class: "curve beyond" }));
      key.append(node("text", { x: 28, y: 38 }, "beyond the observed data"));
    }
    svg.append(key);

    if (sample) {
      const cx = (left + right) / 2;
      const cy = (top + bottom) / 2;
      const words = "SYNTHETIC SAMPLE DATA: NOT FOR DESIGN";
      // As wide as the plotting area, at most.
      const size = Math.min(30, (right - left) / (0.66 * words.length));
      svg.append(node("text", { x: cx, y: cy, "text-anchor": "middle", class: "watermark",
        transform: `rotate(-22 ${cx} ${cy})`, style: `font-size: ${size}px;` }, words));
    }
    return svg;
  }

  return { init, draw, place };
})();
