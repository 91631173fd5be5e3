"""The algorithm floodfreq:estimates: the sites of a point or polygon layer
estimated by the module floodfreq, each feature's own fields carried through
beside its estimates, warnings and error."""

import math

import numpy

from qgis.PyQt.QtCore import QVariant
from qgis.core import (
    QgsFeature,
    QgsFeatureSink,
    QgsField,
    QgsFields,
    QgsProcessing,
    QgsProcessingAlgorithm,
    QgsProcessingException,
    QgsProcessingParameterEnum,
    QgsProcessingParameterFeatureSink,
    QgsProcessingParameterFeatureSource,
    QgsProcessingParameterField,
    QgsProcessingParameterFile,
    QgsProcessingParameterFolderDestination,
    QgsProcessingParameterString,
)

from floodfreq_qgis import site_fields

LAYOUTS = ["wide", "long"]
# Failed sites named one by one in the log; the rest are counted.
LOGGED_FAILURES = 100


class EstimatesAlgorithm(QgsProcessingAlgorithm):
    """Estimates every feature of a layer as floodfreq-batch estimates a site."""

    INPUT = "INPUT"
    DATA = "DATA"
    REGION_SHARES = "REGION_SHARES"
    LAYOUT = "LAYOUT"
    LEVELS = "LEVELS"
    OUTPUT = "OUTPUT"
    REPORT = "REPORT"

    def name(self):
        return "estimates"

    def displayName(self):
        return "Flood-frequency estimates"

    def shortHelpString(self):
        return (
            "Estimates the peak discharges of every site of the layer (a point or a basin) "
            "for eleven return periods, from the regional regression equations, as "
            "floodfreq-batch does for a sites file.\n\n"
            "Each field parameter names the layer's field that gives the site's identifier, "
            "the region, the drainage area, a characteristic or the gaging station; left empty, the field whose name is "
            "the column's (drainage_area, forest...: whatever its case and the blanks around "
            "it) gives it, if there is one. A region-shares field (PR=70+WC=30), where it is "
            "not empty, gives a basin across regions in place of the region field.\n\n"
            "The output keeps every feature and its fields, and adds the estimates as Real "
            "fields: in the wide layout q2, q100, q100_lo90, q100_hi90, sep100, eyr100... one "
            "feature per site; in the long layout one feature per site and return period. "
            "The fields proximity, warnings and error follow, and sample_data, true for the "
            "estimates of the sample data, then method (regression, adjusted or weighted; "
            "in the long layout after part). Further interval levels (84, 99.5: two-sided, in "
            "percent) add their bounds beside the 50, 67, 90 and 95 percent ones, named as "
            "floodfreq-batch --interval names them (q100_lo84, q100_hi84; lower_84 in the "
            "long layout); a site that cannot be estimated keeps its feature, "
            "its reason in error and no numbers.\n\n"
            "With a report folder, the site report is written there too: index.html, with a "
            "line for each site, and a printable page for each site estimated, named by "
            "the site field (or else the feature id).\n\n"
            "Without a data folder, the installed sample data are used: they are synthetic, "
            "for trying the algorithm out, and must not be used for design.")

    def createInstance(self):
        return EstimatesAlgorithm()

    def initAlgorithm(self, config=None):
        self.addParameter(QgsProcessingParameterFeatureSource(
            self.INPUT, "Sites (points or basins)",
            [QgsProcessing.TypeVectorPoint, QgsProcessing.TypeVectorPolygon]))
        self.addParameter(QgsProcessingParameterFile(
            self.DATA, "Data folder (mdregdat.txt and velkarratnew.dat); empty: the installed "
            "sample data, synthetic, not for design",
            behavior=QgsProcessingParameterFile.Folder, optional=True))
        for column in site_fields.site_columns():
            self.addParameter(QgsProcessingParameterField(
                column.parameter, f"{column.description} [default: the field {column.name}]",
                parentLayerParameterName=self.INPUT, optional=True))
        self.addParameter(QgsProcessingParameterField(
            self.REGION_SHARES, "Region shares of a basin across regions (PR=70+WC=30), "
            "where not empty", parentLayerParameterName=self.INPUT, optional=True))
        self.addParameter(QgsProcessingParameterEnum(
            self.LAYOUT, "Layout", options=LAYOUTS, defaultValue="wide",
            usesStaticStrings=True))
        self.addParameter(QgsProcessingParameterString(
            self.LEVELS, "Further interval levels, in percent (84, 99.5)", optional=True))
        self.addParameter(QgsProcessingParameterFeatureSink(self.OUTPUT, "Estimates"))
        self.addParameter(QgsProcessingParameterFolderDestination(
            self.REPORT, "Site report (index.html and a printable page per site)",
            optional=True, createByDefault=False))

    def processAlgorithm(self, parameters, context, feedback):
        import floodfreq

        source = self.parameterAsSource(parameters, self.INPUT, context)
        if source is None:
            raise QgsProcessingException(self.invalidSourceError(parameters, self.INPUT))
        layout = self.parameterAsEnumString(parameters, self.LAYOUT, context) or "wide"
        levels = _levels(self.parameterAsString(parameters, self.LEVELS, context))
        data = self._data(parameters, context, feedback)
        input_fields = source.fields()
        field_names = input_fields.names()
        columns = site_fields.site_columns()
        try:
            shares = site_fields.shares_field_index(
                field_names, self.parameterAsString(parameters, self.REGION_SHARES, context),
                self.REGION_SHARES)
            chosen = {c.parameter: self.parameterAsString(parameters, c.parameter, context)
                      for c in columns}
            fields = site_fields.chosen_fields(field_names, chosen, columns, shares)
        except site_fields.FieldChoiceError as error:
            raise QgsProcessingException(str(error)) from None
        for column in columns:
            if fields[column.name] is not None:
                feedback.pushInfo(f"{column.name}: field {field_names[fields[column.name]]}")

        features = []
        for feature in source.getFeatures():
            if feedback.isCanceled():
                return {}
            features.append(feature)
        table = _sites_table(features, fields, shares)
        try:
            results = data.estimate_frame(table, layout=layout, levels=levels or None)
        except (floodfreq.ColumnsError, floodfreq.DataFileError, ValueError) as error:
            raise QgsProcessingException(str(error)) from None

        result_names = list(results.columns[len(table.columns):])
        # The records of a site in the long layout cannot share the feature id
        # that a key field (a GeoPackage's fid) gives a feature: it is carried
        # as input_NAME, and the output makes ids of its own.
        keys = self._key_fields(parameters, context) if layout == "long" else []
        carried = floodfreq._carried_names(field_names, result_names + keys)[:len(field_names)]
        out_fields = QgsFields()
        for field, name in zip(input_fields, carried):
            field = QgsField(field)
            field.setName(name)
            out_fields.append(field)
        for name, dtype in zip(result_names, results.dtypes.iloc[len(table.columns):]):
            out_fields.append(QgsField(name, _field_type(dtype)))
        sink, destination = self.parameterAsSink(parameters, self.OUTPUT, context, out_fields,
                                                 source.wkbType(), source.sourceCrs())
        if sink is None:
            raise QgsProcessingException(self.invalidSinkError(parameters, self.OUTPUT))

        values = results.iloc[:, len(table.columns):]
        sites = results.index.to_numpy()
        for record, (site, row) in enumerate(zip(sites, values.itertuples(index=False))):
            if record % 1000 == 0:
                if feedback.isCanceled():
                    return {}
                feedback.setProgress(100.0 * record / max(len(results), 1))
            feature = features[site]
            out = QgsFeature(out_fields)
            out.setGeometry(feature.geometry())
            out.setAttributes(list(feature.attributes()) + [_attribute(v) for v in row])
            if not sink.addFeature(out, QgsFeatureSink.FastInsert):
                raise QgsProcessingException(self.writeFeatureError(sink, parameters,
                                                                    self.OUTPUT))
        _log_failures(feedback, features, results["error"].groupby(level=0).first())
        outputs = {self.OUTPUT: destination}
        report = self.parameterAsString(parameters, self.REPORT, context)
        if report:
            outputs[self.REPORT] = self._write_report(report, data, table, features, parameters,
                                                      context, feedback)
        return outputs

    def _write_report(self, folder, data, table, features, parameters, context, feedback):
        """Writes the site report of the table into `folder`: the sites named by the site
        field, or else by their feature ids; the n-th feature is the report's line n."""
        import floodfreq

        if "site" not in table.columns:
            table = table.set_axis([feature.id() for feature in features])
        try:
            index = floodfreq.Report(data, folder,
                                     command=self.asPythonCommand(parameters, context)).write(
                                         table, first_line=1)
        except (floodfreq.Error, ValueError, OSError) as error:
            raise QgsProcessingException(f"the site report cannot be written: {error}") from None
        feedback.pushInfo(f"site report: {index}")
        return folder

    def _key_fields(self, parameters, context):
        """The names of the fields that key the input's features, if it has any."""
        layer = self.parameterAsVectorLayer(parameters, self.INPUT, context)
        if layer is None:
            return []
        names = layer.fields().names()
        return [names[i] for i in layer.primaryKeyAttributes()]

    def _data(self, parameters, context, feedback):
        import floodfreq

        folder = self.parameterAsFile(parameters, self.DATA, context)
        try:
            data = floodfreq.Data(folder or None)
        except floodfreq.Error as error:
            raise QgsProcessingException(str(error)) from None
        feedback.pushInfo(f"data folder: {data.folder}")
        if data.is_sample:
            feedback.pushWarning("the data files are the sample data: synthetic, for trying "
                                 "the algorithm out, not for design")
        return data


def _sites_table(features, fields, shares):
    """The table of sites that the module estimates: a column of cells for each column
    that a field gives, under the column's name; a feature's position is its index."""
    import pandas

    def cells(index):
        return [_cell(feature.attribute(index)) for feature in features]

    table = {}
    for name, index in fields.items():
        if index is None:
            continue
        table[name] = cells(index)
    if shares is not None:
        regions = table.get("region", [None] * len(features))
        table["region"] = [share if share not in (None, "") else region
                           for share, region in zip(cells(shares), regions)]
    frame = {name: numpy.array(column, dtype=object) for name, column in table.items()}
    return pandas.DataFrame(frame, index=pandas.RangeIndex(len(features)))


def _cell(value):
    """An attribute as a cell of the table: None for NULL, a float as it is, anything
    else as its text."""
    if value is None or (isinstance(value, QVariant) and value.isNull()):
        return None
    if isinstance(value, float):
        return value
    if isinstance(value, (bool, int, str)):
        return str(value)
    if hasattr(value, "toString"):
        return value.toString()
    return str(value)


def _field_type(dtype):
    """The type of the field of a result column: Real for numbers, Boolean for marks
    (sample_data), String for text."""
    if dtype.kind == "b":
        return QVariant.Bool
    return QVariant.Double if dtype.kind == "f" else QVariant.String


def _attribute(value):
    """A result's value as an attribute: NULL for a number that is not (a failed site's)
    and for no text."""
    if value is None or isinstance(value, str):
        return value
    if isinstance(value, (bool, numpy.bool_)):
        return bool(value)
    value = float(value)
    return None if math.isnan(value) else value


def _log_failures(feedback, features, errors):
    """Says how many sites were estimated and which failed, and why."""
    failed = errors[errors.notna()]
    feedback.pushInfo(f"{len(errors) - len(failed)} of {len(errors)} sites estimated, "
                      f"{len(failed)} failed")
    for site, error in list(failed.items())[:LOGGED_FAILURES]:
        feedback.reportError(f"feature {features[site].id()}: {error}", False)
    if len(failed) > LOGGED_FAILURES:
        feedback.reportError(f"... and {len(failed) - LOGGED_FAILURES} more failed sites: "
                             "see the error field", False)


def _levels(text):
    """The further interval levels a text gives, numbers between commas or blanks; the
    module refuses a level that is no percent between 0 and 100."""
    levels = []
    for item in text.replace(",", " ").split():
        try:
            levels.append(float(item))
        except ValueError:
            raise QgsProcessingException(
                f"a further interval level must be a number in percent, not '{item}'") from None
    return levels
