"""A link to the page with a site in its query string opens that site, and the
back button steps through the sites typed before."""

from urllib.parse import urlencode

from conftest import batch_records

CULVERT = {"site": "Culvert 12", "region": "B", "drainage_area": "25", "limestone": "12",
           "basin_relief": "800", "station": ""}
FARM = {"site": "Farm crossing", "region": "PR", "drainage_area": "14.5", "forest": "45",
        "station": ""}


def shown_as_batch(page, programs, data_folder, site):
    records = batch_records(programs, data_folder, site)
    rows = page.rows()
    return len(rows) == 11 and all(row == {name: record[name] for name in row}
                                   for row, record in zip(rows, records))


def test_link_opens_the_site(page, programs, data_folder):
    page.open(urlencode({name: value for name, value in CULVERT.items() if value}))
    assert page.form_values() == CULVERT
    assert page.shown()
    assert shown_as_batch(page, programs, data_folder, CULVERT)


def test_link_of_a_shown_site_reopens_it(page, programs, data_folder):
    page.fill(FARM)
    link = page.element("share-link").get_attribute("value")
    assert "region=PR" in link and "drainage_area=14.5" in link and "forest=45" in link
    page.driver.get("about:blank")
    page.driver.get(link)
    page.wait_until_ready()
    assert page.form_values() == FARM
    assert shown_as_batch(page, programs, data_folder, FARM)


def test_link_with_gaged_values_and_levels(page, programs, data_folder):
    # The gaged values and the further levels live in the link too, and the
    # form opens the gaged values it holds.
    site = {"site": "Bridge 9", "region": "A", "drainage_area": "10", "land_slope": "0.1",
            "station": "", "gaged_years": "42", "gaged_q100": "5230", "interval": "99"}
    page.open(urlencode(site))
    assert page.form_values() == site
    assert page.element("gaged").get_attribute("open") is not None
    assert "42 years of record; 5230 cfs at 100 years" in page.element("site-summary").text
    assert shown_as_batch(page, programs, data_folder, site)
    link = page.element("share-link").get_attribute("value")
    assert "gaged_q100=5230" in link and "interval=99" in link


def test_region_code_of_a_link_in_any_case(page, programs, data_folder):
    page.open("region=pr&drainage_area=14.5&forest=45&site=Farm+crossing")
    assert page.form_values() == FARM
    assert shown_as_batch(page, programs, data_folder, FARM)


def test_unknown_region_of_a_link_is_said(page):
    page.open("region=XY&drainage_area=3")
    assert not page.shown()
    assert 'unknown region "XY"' in page.message()


def test_basin_across_regions_as_the_batch_takes_it(page, programs, data_folder):
    # The page estimates a basin across regions when the batch does, and
    # refuses it in the batch's words when the batch does.
    basin = {"site": "Two regions", "region": "PR=70+WC=30", "drainage_area": "10",
             "forest": "40", "impervious_area": "5", "d_soils": "10", "station": ""}
    records = batch_records(programs, data_folder, basin)
    page.open(urlencode({name: value for name, value in basin.items() if value}))
    if records[0]["error"]:
        assert not page.shown()
        assert records[0]["error"] in page.message()
    else:
        assert page.shown()
        assert shown_as_batch(page, programs, data_folder, basin)


def test_back_button_steps_through_earlier_sites(page, programs, data_folder):
    page.fill(CULVERT)
    page.fill(FARM)
    assert page.form_values() == FARM
    page.driver.back()
    assert page.form_values() == CULVERT
    assert shown_as_batch(page, programs, data_folder, CULVERT)
    page.driver.forward()
    assert page.form_values() == FARM
    assert shown_as_batch(page, programs, data_folder, FARM)


# The result as the page shows it: each element with its attributes in order
# of name (an emptied class counts as none) and its text, without the nodes
# the browser may split or leave empty.
SHOWN_RESULT = """
const shown = (node) => {
  const attributes = [...node.attributes].filter((a) => !(a.name === 'class' && a.value === ''))
    .map((a) => `${a.name}=${JSON.stringify(a.value)}`).sort().join(' ');
  const inside = [];
  for (const child of node.childNodes) {
    if (child.nodeType === Node.ELEMENT_NODE) inside.push(shown(child));
    else if (child.nodeType === Node.TEXT_NODE && child.data !== '') {
      if (typeof inside[inside.length - 1] === 'string') inside[inside.length - 1] += child.data;
      else inside.push(child.data);
    }
  }
  return [node.localName, attributes, inside];
};
return shown(document.getElementById('result'));
"""

# Sites typed one keystroke after another from a link, each edit changing the
# table, the plot's axes, the summary, the warnings or the tables of a basin's
# regions in place.
TYPED = [
    ("region=A&drainage_area=8&land_slope=0.12&station=01606350",
     [("field-drainage_area", "0.3"), ("field-drainage_area", "2900"), ("field-station", ""),
      ("field-drainage_area", "x"), ("field-drainage_area", "12"), ("field-interval", "84, 99.5"),
      ("field-land_slope", "0.9")]),
    ("site=Bridge+9&region=A&drainage_area=10&land_slope=0.1&gaged_years=42&gaged_q100=5230",
     [("field-gaged_q100", ""), ("field-site", ""), ("field-gaged_years", ""),
      ("field-drainage_area", "40")]),
    ("site=Mill+creek&region=PR%3D70%2BWC%3D30&drainage_area=14.5&forest=45&impervious_area=4"
     "&d_soils=15", [("field-drainage_area", "3"), ("share-PR", "40"), ("share-WC", "60")]),
]


def test_a_site_typed_after_others_shows_as_its_link_does(page):
    # A keystroke changes only what differs from the page before it: what it
    # leaves must be what the page opened afresh shows for the same site.
    typed = []
    for link, edits in TYPED:
        page.open(link)
        for field, text in edits:
            page.type_into(field, text)
            if page.shown():
                typed.append((page.element("share-link").get_attribute("value"),
                              page.driver.execute_script(SHOWN_RESULT)))
    assert len(typed) >= 10
    for link, result in typed:
        page.driver.get("about:blank")
        page.driver.get(link)
        page.wait_until_ready()
        assert page.shown(), link
        assert page.driver.execute_script(SHOWN_RESULT) == result, link
