# What the plugin's tests share: a headless QGIS whose settings live in a
# scratch folder, layers of sites written as GeoPackages, the algorithm run in
# process or by qgis_process, and floodfreq-batch's records of the same sites.
import csv
import io
import os
import pathlib
import shutil
import subprocess
import tempfile

import pytest

BUILD_DIR = pathlib.Path(os.environ.get("FLOODFREQ_BUILD_DIR", "build")).resolve()
SOURCE_DIR = pathlib.Path(os.environ.get("FLOODFREQ_SOURCE_DIR", ".")).resolve()
EXAMPLES = SOURCE_DIR / "examples"
PLUGINS = BUILD_DIR / "qgis" / "plugins"
QGIS_PROCESS = os.environ.get("FLOODFREQ_QGIS_PROCESS", "/usr/bin/qgis_process.bin")

# Every setting QGIS and Qt write (the profile, the plugins enabled, caches)
# goes to this folder, never to the user's own.
SETTINGS = pathlib.Path(tempfile.mkdtemp(prefix="floodfreq-qgis-settings-"))
os.environ.update({
    "HOME": str(SETTINGS),
    "XDG_CONFIG_HOME": str(SETTINGS / "config"),
    "XDG_DATA_HOME": str(SETTINGS / "data"),
    "XDG_CACHE_HOME": str(SETTINGS / "cache"),
    "XDG_RUNTIME_DIR": str(SETTINGS / "runtime"),
    "QGIS_CUSTOM_CONFIG_PATH": str(SETTINGS / "profiles"),
    "QT_QPA_PLATFORM": "offscreen",
})
(SETTINGS / "runtime").mkdir(mode=0o700)

from qgis.core import (  # noqa: E402 (QGIS reads the environment above when it starts)
    QgsApplication,
    QgsFeature,
    QgsField,
    QgsFields,
    QgsGeometry,
    QgsPointXY,
    QgsProcessingContext,
    QgsProcessingFeedback,
    QgsVectorFileWriter,
    QgsVectorLayer,
    QgsCoordinateTransformContext,
)
from qgis.PyQt.QtCore import QVariant  # noqa: E402

_APP = QgsApplication([], False, str(SETTINGS / "profiles" / "default"))
_APP.initQgis()

from floodfreq_qgis.provider import FloodfreqProvider  # noqa: E402

_PROVIDER = FloodfreqProvider()
QgsApplication.processingRegistry().addProvider(_PROVIDER)


def pytest_sessionfinish(session, exitstatus):
    shutil.rmtree(SETTINGS, ignore_errors=True)


# The return periods as the wide names write them, and the long record's
# fields beside the wide name of each.
PERIODS = {1.25: "1_25", 1.5: "1_5", 1.75: "1_75", 2: "2", 5: "5", 10: "10", 25: "25",
           50: "50", 100: "100", 200: "200", 500: "500"}
LONG_TO_WIDE = {"discharge": "q{}"}
for _level in ("50", "67", "90", "95"):
    LONG_TO_WIDE[f"lower_{_level}"] = "q{}_lo" + _level
    LONG_TO_WIDE[f"upper_{_level}"] = "q{}_hi" + _level
LONG_TO_WIDE.update({"sep_percent": "sep{}", "equivalent_years": "eyr{}"})
WIDE_NAMES = [name.format(period) for period in PERIODS.values()
              for name in LONG_TO_WIDE.values()]

# A layer of crossings as a GIS holds them: its own names and types for the
# region and the characteristics, a key and a station kept as text. The
# last two cannot be estimated (impervious area below 10 percent in PU; no
# drainage area).
CROSSING_FIELDS = [("OBJECTID", QVariant.Int), ("SITE_NAME", QVariant.String),
                   ("REGION", QVariant.String), ("DA_SQMI", QVariant.Double),
                   ("SLOPE", QVariant.Double), ("LIMESTONE", QVariant.Double),
                   ("RELIEF_FT", QVariant.Double), ("FOREST", QVariant.Double),
                   ("IMPERV", QVariant.Double), ("D_SOILS", QVariant.Double),
                   ("A_SOILS", QVariant.Double), ("STATION", QVariant.String)]
CROSSINGS = [
    (1, "Bridge 7 on the ridge road", "A", 8.0, 0.12, None, None, None, None, None, None,
     "01606350"),
    (2, "Culvert 12", "B", 25.0, None, 12.0, 800.0, None, None, None, None, None),
    (3, "Farm crossing", "PR", 14.5, None, None, None, 45.0, None, None, None, None),
    (4, "Outfall 3, Elm Street", "PU", 3.2, None, None, None, None, 28.0, None, None, None),
    (5, "County road 5", "WC", 6.0, None, None, None, None, 4.0, 15.0, None, None),
    (6, "Ditch crossing 2", "EC", 9.4, None, None, 18.0, None, None, None, 22.0, None),
    (7, "Parking lot drain", "PU", 1.1, None, None, None, None, 5.0, None, None, None),
    (8, "Unmeasured culvert", "PR", None, None, None, None, 60.0, None, None, None, None),
]
# The parameters that name the crossings' fields whose names are not the
# sites file's column names.
CROSSING_MAPPING = {"DRAINAGE_AREA": "DA_SQMI", "LAND_SLOPE": "SLOPE",
                    "BASIN_RELIEF": "RELIEF_FT", "IMPERVIOUS_AREA": "IMPERV"}
# The same crossings as a sites file of floodfreq-batch.
BATCH_COLUMNS = ["site", "region", "drainage_area", "land_slope", "limestone", "basin_relief",
                 "forest", "impervious_area", "d_soils", "a_soils", "station"]


def crossings_sites_file(path, crossings=CROSSINGS):
    with open(path, "w", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(BATCH_COLUMNS)
        for row in crossings:
            writer.writerow(["" if v is None else _text(v) for v in row[1:]])
    return path


def _text(value):
    """A cell's text as a GIS exports it: a whole number without decimals."""
    if isinstance(value, float):
        text = repr(value)
        return text[:-2] if text.endswith(".0") else text
    return str(value)


def point_geometry(k):
    return QgsGeometry.fromPointXY(QgsPointXY(-78.0 + 0.01 * k, 39.0 + 0.01 * k))


def basin_geometry(k):
    x, y = -78.0 + 0.1 * k, 39.0
    return QgsGeometry.fromPolygonXY([[QgsPointXY(x, y), QgsPointXY(x + 0.05, y),
                                       QgsPointXY(x + 0.05, y + 0.05), QgsPointXY(x, y)]])


def write_layer(path, fields, rows, geometry=point_geometry, driver="GPKG"):
    """Writes the features `rows` (attribute tuples) with the fields (name, type) to a new
    layer file `path`, each with the geometry `geometry(k)` of its position k."""
    layer = memory_layer(fields, rows, geometry)
    options = QgsVectorFileWriter.SaveVectorOptions()
    options.driverName = driver
    error, message, *_ = QgsVectorFileWriter.writeAsVectorFormatV3(
        layer, str(path), QgsCoordinateTransformContext(), options)
    assert error == QgsVectorFileWriter.NoError, message
    return path


def memory_layer(fields, rows, geometry=point_geometry):
    kind = "Polygon" if geometry is basin_geometry else "Point"
    layer = QgsVectorLayer(f"{kind}?crs=EPSG:4326", "sites", "memory")
    qgs_fields = QgsFields()
    for name, kind in fields:
        qgs_fields.append(QgsField(name, kind))
    layer.dataProvider().addAttributes(list(qgs_fields))
    layer.updateFields()
    features = []
    for k, row in enumerate(rows):
        feature = QgsFeature(layer.fields())
        feature.setAttributes(list(row))
        feature.setGeometry(geometry(k))
        features.append(feature)
    assert layer.dataProvider().addFeatures(features)
    return layer


class Feedback(QgsProcessingFeedback):
    """Keeps what the algorithm logs."""

    def __init__(self):
        super().__init__()
        self.infos, self.warnings, self.errors = [], [], []

    def pushInfo(self, text):
        self.infos.append(text)

    def pushWarning(self, text):
        self.warnings.append(text)

    def reportError(self, text, fatal=False):
        self.errors.append(text)


def run_estimates(parameters):
    """Runs floodfreq:estimates in this process: (results or None, feedback)."""
    algorithm = QgsApplication.processingRegistry().createAlgorithmById("floodfreq:estimates")
    assert algorithm is not None
    feedback = Feedback()
    context = QgsProcessingContext()
    results, ok = algorithm.run(parameters, context, feedback)
    return (results if ok else None), feedback


def read_layer(path):
    """The features of a layer file: (fields {name: type name}, [attributes by name],
    [geometry WKT])."""
    layer = QgsVectorLayer(str(path), "out", "ogr")
    assert layer.isValid()
    fields = {f.name(): f.typeName() for f in layer.fields()}
    rows, shapes = [], []
    for feature in layer.getFeatures():
        rows.append({name: _value(feature[name]) for name in fields})
        shapes.append(feature.geometry().asWkt(6))
    return fields, rows, shapes


def _value(value):
    if isinstance(value, QVariant) and value.isNull():
        return None
    return value


def batch_records(sites_file, *options):
    """floodfreq-batch's CSV records of a sites file (on the sample data): the exit status
    and the records as dicts of text."""
    program = BUILD_DIR / "floodfreq-batch"
    if not program.exists():
        pytest.skip("floodfreq-batch was not built")
    run = subprocess.run([str(program), "--data", str(EXAMPLES), *options, str(sites_file)],
                         capture_output=True, text=True)
    return run.returncode, list(csv.DictReader(io.StringIO(run.stdout)))


def batch_wide(records):
    """The batch's long records of each site as wide numbers: [(numbers by wide name,
    warnings, error)] in the order of the sites."""
    sites = {}
    for record in records:
        numbers, _, _ = sites.setdefault(int(record["line"]), ({}, record["warnings"],
                                                                record["error"]))
        if record["error"]:
            continue
        period = PERIODS[float(record["return_period"])]
        for field, wide in LONG_TO_WIDE.items():
            numbers[wide.format(period)] = float(record[field])
    return [sites[line] for line in sorted(sites)]
