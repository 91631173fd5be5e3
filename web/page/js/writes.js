// Writes to the page that change only what differs: a text, a flag or an
// attribute written with the value it already has would still make the
// browser style and lay out its element again.
"use strict";

const Writes = (() => {
  // The text last given to each element by text(), so that it need not be
  // read back from the page (each read makes a string of its own).
  const written = new WeakMap();

  // Makes `value` the text of `element`, in its one text node where it has
  // one (the node and its layout stay; only the characters change). An empty
  // text leaves no node, so that the element is :empty.
  function newText(element, value) {
    const only = element.firstChild;
    if (value !== "" && only !== null && only === element.lastChild && only.nodeType === Node.TEXT_NODE) {
      only.data = value;
    } else {
      element.textContent = value;
    }
  }

  // Makes `value` the text of `element` unless it is. Meant for elements whose
  // text only this changes once it has.
  function text(element, value) {
    const was = written.has(element) ? written.get(element) : element.textContent;
    if (was !== value) newText(element, value);
    written.set(element, value);
  }

  function hidden(element, flag) {
    if (element.hidden !== flag) element.hidden = flag;
  }

  function className(element, value) {
    if (element.className !== value) element.className = value;
  }

  return { text, newText, hidden, className };
})();
