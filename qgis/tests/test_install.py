# The installed plugin: cmake --install puts it into share/qgis/python/plugins
# with its metadata, and qgis_process runs it there on the installed module and
# the installed sample data, which it marks.
import configparser
import os
import subprocess

import floodfreq
from conftest import (
    BUILD_DIR,
    CROSSING_FIELDS,
    CROSSING_MAPPING,
    CROSSINGS,
    QGIS_PROCESS,
    batch_records,
    batch_wide,
    crossings_sites_file,
    read_layer,
    write_layer,
)


def test_the_installed_plugin_runs_on_the_installed_module_and_sample_data(tmp_path):
    prefix = tmp_path / "prefix"
    subprocess.run(["cmake", "--install", str(BUILD_DIR), "--prefix", str(prefix)], check=True,
                   capture_output=True)
    plugins = prefix / "share" / "qgis" / "python" / "plugins"
    metadata = configparser.ConfigParser()
    metadata.read(plugins / "floodfreq_qgis" / "metadata.txt")
    assert metadata["general"]["version"] == floodfreq.__version__
    assert metadata["general"]["hasProcessingProvider"] == "yes"
    assert metadata["general"]["name"] == "floodfreq"

    environment = dict(os.environ)
    environment["PYTHONPATH"] = str(prefix / "lib" / "python3" / "dist-packages")
    environment["QGIS_PLUGINPATH"] = str(plugins)
    environment["QGIS_CUSTOM_CONFIG_PATH"] = str(tmp_path / "profiles")

    def qgis_process(*arguments):
        return subprocess.run([QGIS_PROCESS, *arguments], env=environment, cwd=tmp_path,
                              capture_output=True, text=True, timeout=120)

    assert qgis_process("plugins", "enable", "floodfreq_qgis").returncode == 0
    write_layer(tmp_path / "crossings.gpkg", CROSSING_FIELDS, CROSSINGS)
    mapping = [f"{name}={field}" for name, field in CROSSING_MAPPING.items()]
    run = qgis_process("run", "floodfreq:estimates", "--", "INPUT=crossings.gpkg", *mapping,
                       "OUTPUT=out.gpkg")
    assert run.returncode == 0, run.stdout + run.stderr
    log = run.stdout + run.stderr
    assert f"data folder: {prefix / 'share' / 'floodfreq'}" in log
    assert "the data files are the sample data: synthetic" in log
    _, rows, _ = read_layer(tmp_path / "out.gpkg")
    _, records = batch_records(crossings_sites_file(tmp_path / "sites.csv"))
    expected = batch_wide(records)
    assert [row["q100"] for row in rows] == [numbers.get("q100") for numbers, _, _ in expected]
    assert rows[0]["q100"] is not None
