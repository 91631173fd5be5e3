# floodfreq:estimates from the command line: qgis_process.bin (Debian's
# qgis_process wrapper passes an option the program refuses) with the plugin
# enabled in a scratch profile, its output read back by ogrinfo and compared
# with floodfreq-batch's records of the same sites.
import os
import re
import subprocess

import pytest
from conftest import (
    CROSSING_FIELDS,
    CROSSING_MAPPING,
    CROSSINGS,
    PLUGINS,
    QGIS_PROCESS,
    WIDE_NAMES,
    batch_records,
    batch_wide,
    crossings_sites_file,
    write_layer,
)


@pytest.fixture
def environment(tmp_path):
    """The environment of a qgis_process that finds the plugin of the build tree and keeps
    its settings in a profile of its own under tmp_path."""
    environment = dict(os.environ)
    environment["QGIS_CUSTOM_CONFIG_PATH"] = str(tmp_path / "profiles")
    environment["QGIS_PLUGINPATH"] = str(PLUGINS)
    return environment


def qgis_process(environment, *arguments, cwd=None):
    return subprocess.run([QGIS_PROCESS, *arguments], env=environment, cwd=cwd,
                          capture_output=True, text=True, timeout=120)


def enable_plugin(environment):
    run = qgis_process(environment, "plugins", "enable", "floodfreq_qgis")
    assert run.returncode == 0, run.stdout + run.stderr


def ogrinfo_features(path):
    """The features that ogrinfo shows of a layer file: [{field: (type, value text)}]."""
    run = subprocess.run(["ogrinfo", "-ro", "-al", "-q", str(path)], capture_output=True,
                         text=True, check=True)
    features = []
    for line in run.stdout.splitlines():
        if line.startswith("OGRFeature("):
            features.append({})
            continue
        match = re.match(r"  (\S.*?) \((\w+)\) = (.*)$", line)
        if match and features:
            features[-1][match[1]] = (match[2], match[3])
    return features


def test_the_provider_shows_once_its_plugin_is_enabled_in_the_profile(environment, tmp_path):
    run = qgis_process(environment, "list")
    assert run.returncode == 0
    assert "floodfreq:estimates" not in run.stdout
    enable_plugin(environment)
    # The setting went to the scratch profile.
    settings = (tmp_path / "profiles" / "profiles" / "default" / "QGIS" / "QGIS3.ini").read_text()
    assert re.search(r"^\[PythonPlugins\]$(\n[^\[].*)*\nfloodfreq_qgis=true$", settings,
                     re.MULTILINE), settings
    run = qgis_process(environment, "list")
    assert run.returncode == 0
    assert re.search(r"^\tfloodfreq:estimates\tFlood-frequency estimates$", run.stdout,
                     re.MULTILINE), run.stdout
    run = qgis_process(environment, "help", "floodfreq:estimates")
    assert run.returncode == 0
    for parameter in ["INPUT", "DATA", "SITE", "REGION", "DRAINAGE_AREA", "FOREST", "STATION",
                      "REGION_SHARES", "LAYOUT", "OUTPUT", "REPORT"]:
        assert re.search(rf"^{parameter}: ", run.stdout, re.MULTILINE), parameter


def test_a_run_writes_the_batch_numbers_as_real_fields(environment, tmp_path):
    enable_plugin(environment)
    write_layer(tmp_path / "crossings.gpkg", CROSSING_FIELDS, CROSSINGS)
    mapping = [f"{name}={field}" for name, field in CROSSING_MAPPING.items()]
    run = qgis_process(environment, "run", "floodfreq:estimates", "--",
                       "INPUT=crossings.gpkg", *mapping, "OUTPUT=out.gpkg",
                       cwd=tmp_path)
    assert run.returncode == 0, run.stdout + run.stderr
    assert "6 of 8 sites estimated, 2 failed" in run.stdout
    status, records = batch_records(crossings_sites_file(tmp_path / "sites.csv"))
    features = ogrinfo_features(tmp_path / "out.gpkg")
    assert len(features) == len(CROSSINGS)
    for feature, (numbers, warnings, error) in zip(features, batch_wide(records)):
        assert feature["SITE_NAME"][0] == "String" and feature["DA_SQMI"][0] == "Real"
        assert feature["error"] == ("String", error or "(null)")
        assert {feature[name][0] for name in WIDE_NAMES} == {"Real"}
        shown = {name: feature[name][1] for name in WIDE_NAMES}
        if error:
            assert set(shown.values()) == {"(null)"}
        else:
            assert {name: float(text) for name, text in shown.items()} == numbers


@pytest.mark.parametrize("arguments, message", [
    (["DRAINAGE_AREA=DA_SQM"], 'DRAINAGE_AREA: the layer has no field "DA_SQM"'),
    ([], "no field of the layer is named drainage_area: name the field that gives it with "
         "DRAINAGE_AREA=FIELD"),
    (["DRAINAGE_AREA=DA_SQMI", "LAYOUT=tall"], "LAYOUT"),
])
def test_a_run_that_cannot_be_made_fails_and_says_why(environment, tmp_path, arguments,
                                                      message):
    enable_plugin(environment)
    write_layer(tmp_path / "crossings.gpkg", CROSSING_FIELDS, CROSSINGS)
    run = qgis_process(environment, "run", "floodfreq:estimates", "--", "INPUT=crossings.gpkg",
                       *arguments, "OUTPUT=out.gpkg", cwd=tmp_path)
    assert run.returncode != 0
    assert message in run.stdout + run.stderr
    assert not (tmp_path / "out.gpkg").exists()
