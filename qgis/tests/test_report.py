# The site report of floodfreq:estimates: the pages that floodfreq-batch
# --report writes for the same sites, but for the provenance's program and
# command line.
import re
import subprocess

import pytest
from conftest import (
    BUILD_DIR,
    CROSSING_FIELDS,
    CROSSING_MAPPING,
    CROSSINGS,
    EXAMPLES,
    crossings_sites_file,
    memory_layer,
    run_estimates,
    write_layer,
)


def provenance_free(text):
    """A page without the lines that name the program and its command line."""
    text = re.sub(r"<dt>Program</dt><dd>[^<]*</dd>", "", text)
    text = re.sub(r"<dt>Command</dt><dd><code>[^<]*</code></dd>", "", text)
    text = re.sub(r"Command: <code>[^<]*</code>", "", text)
    text = re.sub(r"floodfreq(-batch|\.Report) \d+\.\d+\.\d+", "PROGRAM", text)
    return text


# The cell of the index that follows a site's name: its line.
_LINE_CELL = re.compile(r'(<tr><td>(?:<a [^>]*>)?[^<]*(?:</a>)?</td><td class="n" data-v=")(\d+)'
                        r'(">)\d+(</td>)')


def files_of(folder):
    return {str(path.relative_to(folder)): path.read_text(encoding="utf-8")
            for path in sorted(folder.rglob("*")) if path.is_file()}


def test_the_report_holds_the_batchs_pages_of_the_same_sites(tmp_path, monkeypatch):
    monkeypatch.setenv("SOURCE_DATE_EPOCH", "1798243200")
    program = BUILD_DIR / "floodfreq-batch"
    if not program.exists():
        pytest.skip("floodfreq-batch was not built")
    sites = crossings_sites_file(tmp_path / "sites.csv")
    run = subprocess.run([str(program), "--data", str(EXAMPLES), "--report",
                          str(tmp_path / "batch"), str(sites)], capture_output=True, text=True)
    assert run.returncode == 2, run.stderr  # two sites not estimated
    layer = write_layer(tmp_path / "crossings.gpkg", CROSSING_FIELDS, CROSSINGS)
    results, feedback = run_estimates({"INPUT": str(layer), "OUTPUT": str(tmp_path / "o.gpkg"),
                                       "SITE": "SITE_NAME", "REPORT": str(tmp_path / "qgis"),
                                       **CROSSING_MAPPING})
    assert results is not None, feedback.errors
    assert results["REPORT"] == str(tmp_path / "qgis")
    assert f"site report: {tmp_path / 'qgis' / 'index.html'}" in feedback.infos
    batch, qgis = files_of(tmp_path / "batch"), files_of(tmp_path / "qgis")
    assert sorted(qgis) == sorted(batch)
    assert "sites/Farm_crossing.html" in qgis
    # The index's Line of a feature is its place in the layer, counted from 1; the batch's
    # is its line in the sites file, after the header.
    batch["index.html"], shifted = _LINE_CELL.subn(
        lambda m: f"{m[1]}{int(m[2]) - 1}{m[3]}{int(m[2]) - 1}{m[4]}", batch["index.html"])
    assert shifted == len(CROSSINGS)
    differ = [name for name in batch if provenance_free(qgis[name]) != provenance_free(batch[name])]
    assert differ == []
    # The provenance names the algorithm's run.
    assert "floodfreq:estimates" in qgis["index.html"]


def test_without_a_site_field_the_pages_are_named_by_feature_id(tmp_path):
    layer = memory_layer(CROSSING_FIELDS, CROSSINGS)
    results, feedback = run_estimates({"INPUT": layer, "OUTPUT": str(tmp_path / "o.gpkg"),
                                       "REPORT": str(tmp_path / "report"), **CROSSING_MAPPING})
    assert results is not None, feedback.errors
    pages = sorted(p.name for p in (tmp_path / "report" / "sites").iterdir())
    assert pages == [f"{k}.html" for k in sorted(range(1, 7), key=str)]


def test_a_report_that_cannot_be_written_fails_the_run(tmp_path):
    blocked = tmp_path / "file"
    blocked.write_text("not a folder")
    layer = memory_layer(CROSSING_FIELDS, CROSSINGS[:1])
    results, feedback = run_estimates({"INPUT": layer, "OUTPUT": str(tmp_path / "o.gpkg"),
                                       "REPORT": str(blocked), **CROSSING_MAPPING})
    assert results is None
    assert any(e.startswith("the site report cannot be written: ") for e in feedback.errors), \
        feedback.errors
