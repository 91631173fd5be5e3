// The site in the page's address: its columns in the query string, under the
// batch's column names, so that a link opens the same site; each site the user
// settles on is an entry of the browser's history, for the back button.
"use strict";

const SiteHistory = (() => {
  // Whether the current history entry holds a site the user settled on (a
  // change of field, the Estimate button, a link): the next edit then starts
  // a new entry instead of rewriting this one.
  let settled = false;
  // While the user types, the address follows a moment later.
  const typingPause = 250;
  let pending = null;

  function queryOf(inputs) {
    const query = new URLSearchParams();
    for (const [name, value] of Object.entries(inputs)) {
      if (value !== "" || name === "region") query.append(name, value);
    }
    return query.toString();
  }

  // The columns of the address's query string, in their order; null when it
  // has none.
  function siteInAddress() {
    const query = new URLSearchParams(window.location.search);
    if ([...query.keys()].length === 0) return null;
    const site = {};
    for (const [name, value] of query) site[name] = value;
    return site;
  }

  function addressOf(inputs) {
    const url = new URL(window.location.href);
    url.search = queryOf(inputs);
    url.hash = "";
    return url.toString();
  }

  function cancelPending() {
    clearTimeout(pending);
    pending = null;
  }

  function replace(inputs) {
    cancelPending();
    const address = addressOf(inputs);
    if (address !== window.location.href) window.history.replaceState(null, "", address);
  }

  // Follows an edit: a new entry when the current one holds a settled site,
  // else the current entry takes the site once the typing pauses.
  function edited(inputs) {
    if (settled) {
      const address = addressOf(inputs);
      if (address === window.location.href) return;
      cancelPending();
      window.history.pushState(null, "", address);
      settled = false;
      return;
    }
    cancelPending();
    pending = setTimeout(() => replace(inputs), typingPause);
  }

  function settle(inputs) {
    if (!settled) replace(inputs);
    settled = true;
  }

  // Calls `restore` with the site of each history entry the user goes back or
  // forward to.
  function onReturn(restore) {
    window.addEventListener("popstate", () => {
      cancelPending();
      settled = true;
      restore(siteInAddress() ?? {});
    });
  }

  return { siteInAddress, addressOf, edited, settle, onReturn, markSettled: () => (settled = true) };
})();
