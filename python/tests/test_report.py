# floodfreq.Report: the site report of a DataFrame, the same pages as
# floodfreq-batch --report writes for the same sites file, texts escaped.
import html.parser
import os
import re
import subprocess

import pandas
import pytest

import floodfreq
from conftest import EXAMPLES, program

SITES = """site,region,drainage_area,land_slope,forest,station,note
Farm crossing,PR,14.5,,45,,plain
Bridge 7,A,8,0.12,,01606350,adjusted
Big river,A,2000,0.1,,99999999,out of range
"<b>&amp; ""q""</b>",PR,3,,40,,"<script>x</script>"
Bad region,ZZ,5,,,,fails
x/y,PR,3,,40,,
x y,PR,3,,41,,
"""


def provenance_free(text):
    """A page without the lines that name the program and its command line."""
    text = re.sub(r"<dt>Program</dt><dd>[^<]*</dd>", "", text)
    text = re.sub(r"<dt>Command</dt><dd><code>[^<]*</code></dd>", "", text)
    text = re.sub(r"Command: <code>[^<]*</code>", "", text)
    text = re.sub(r"floodfreq(-batch|\.Report) \d+\.\d+\.\d+", "PROGRAM", text)
    return text


def files_of(folder):
    return {str(path.relative_to(folder)): path.read_text(encoding="utf-8")
            for path in sorted(folder.rglob("*")) if path.is_file()}


def test_the_pages_are_the_batchs(tmp_path, monkeypatch):
    monkeypatch.setenv("SOURCE_DATE_EPOCH", "1798243200")
    sites = tmp_path / "sites.csv"
    sites.write_text(SITES)
    run = subprocess.run([str(program("floodfreq-batch")), "--data", str(EXAMPLES), "--report",
                          str(tmp_path / "batch"), str(sites)], capture_output=True, text=True)
    assert run.returncode == 2, run.stderr  # a site not estimated
    frame = pandas.read_csv(sites, dtype=str, keep_default_na=False)
    index = floodfreq.Report(floodfreq.Data(EXAMPLES), tmp_path / "python",
                             command="python3 report.py").write(frame)
    assert index == str(tmp_path / "python" / "index.html")
    batch, python = files_of(tmp_path / "batch"), files_of(tmp_path / "python")
    assert sorted(batch) == sorted(python)
    assert "sites/x_y-line8.html" in python
    for name in batch:
        assert provenance_free(python[name]) == provenance_free(batch[name]), name
    assert "python3 report.py" in python["index.html"]
    assert "floodfreq.Report " + floodfreq.__version__ in python["sites/Farm_crossing.html"]


class Texts(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.texts = []
        self.tags = []

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)

    def handle_data(self, data):
        self.texts.append(data)


def test_texts_come_back_as_given_and_numbers_name_the_index(tmp_path):
    frame = pandas.DataFrame({"region": ["PR", "PR"], "drainage_area": [14.5, None],
                              "forest": [45.0, 40.0], "note": ["<a href='x'>&</a>", "n"]},
                             index=["<i>one</i>", "two"])
    floodfreq.Report(floodfreq.Data(EXAMPLES), tmp_path).write(frame)
    names = sorted(os.listdir(tmp_path / "sites"))
    assert names == ["_i_one__i_.html"]
    page = Texts()
    page.feed((tmp_path / "sites" / names[0]).read_text(encoding="utf-8"))
    text = "".join(page.texts)
    assert "Site <i>one</i>" in text and "<a href='x'>&</a>" in text
    assert "i" not in page.tags and "script" not in page.tags
    assert ">14.5<" in (tmp_path / "sites" / names[0]).read_text()
    index = (tmp_path / "index.html").read_text()
    assert re.search(r"Not estimated:</span> [^<]*drainage_area", index)


@pytest.mark.parametrize("sites, error", [
    ({"drainage_area": [1.0]}, floodfreq.ColumnsError),
])
def test_a_table_that_makes_no_sites(tmp_path, sites, error):
    with pytest.raises(error):
        floodfreq.Report(floodfreq.Data(EXAMPLES), tmp_path).write(sites)


def test_a_folder_that_cannot_be_made(tmp_path):
    (tmp_path / "file").write_text("a file")
    with pytest.raises(ValueError, match="cannot create the report folder"):
        floodfreq.Report(floodfreq.Data(EXAMPLES), tmp_path / "file").write(
            {"region": ["PR"], "drainage_area": [3], "forest": [40]})
    assert (tmp_path / "file").read_text() == "a file"
