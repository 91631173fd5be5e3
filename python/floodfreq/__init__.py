"""Flood-frequency estimates for ungaged stream sites, from Python.

The estimates are those of the console program floodfreq and of
floodfreq-batch, made by the same engine:

    import floodfreq
    data = floodfreq.Data()              # the bundled synthetic sample data
    site = data.estimate(region="PR", drainage_area=12.5, forest=40.0)
    print(site.rows[8])                  # the 100-year row
    table = data.estimate_frame(sites_frame, layout="wide")
"""

import os

from floodfreq import _floodfreq
from floodfreq._floodfreq import (
    RETURN_PERIODS,
    Characteristic,
    ColumnsError,
    DataFileError,
    Error,
    Estimate,
    LevelInterval,
    Proximity,
    Region,
    RegionPart,
    Row,
    SiteError,
    SiteWarning,
    Weighting,
    __version__,
    regions,
)

__all__ = [
    "RETURN_PERIODS",
    "Characteristic",
    "ColumnsError",
    "Data",
    "DataFileError",
    "Error",
    "Estimate",
    "LevelInterval",
    "Proximity",
    "Region",
    "RegionPart",
    "Report",
    "Row",
    "SiteError",
    "SiteWarning",
    "Weighting",
    "__version__",
    "regions",
]

# The layouts of estimate_frame.
_LAYOUTS = ("long", "wide")


class Data(_floodfreq.Data):
    __doc__ = _floodfreq.Data.__doc__

    def __init__(self, folder=None):
        super().__init__(folder)
        self._folder_given = None if folder is None else os.fspath(folder)

    def __reduce__(self):
        # Unpickled (by a worker process, say), the files are loaded again and
        # must be the same files.
        return (_unpickled_data, (self._folder_given, self.digests))

    def estimate_frame(self, sites, layout="long", levels=None):
        """The estimates of many sites, as a pandas DataFrame.

        `sites` is a DataFrame (or anything pandas.DataFrame takes, such as a
        dict of columns) whose columns are named and read as floodfreq-batch
        reads the columns of a sites file: region, drainage_area, the regions'
        other characteristics (see regions()) and, optionally, station; names
        without regard to case and to blanks around them; each cell read as
        the batch reads its text (a number's shortest text, an empty cell for
        None or NaN), the characteristics a site's region does not use
        ignored. A site column is not needed: the frame's index names the
        sites.

        The result carries every column of `sites` through (one named like a
        result field gets the prefix input_) and the index, then the numbers,
        rounded as the batch prints them, and the proximity, warnings, error
        and sample_data (bool: the bundled synthetic sample data, not for
        design) fields, then the method:
        - layout="long": one row per site and return period (return_period,
          discharge, sep_percent, sep_log, equivalent_years, lower_50 ...
          upper_95, then lower_L and upper_L for each further level L), or
          one row with the error for a site that fails; part tells whose
          estimate a row is ("combined" for the site's own; a basin across
          regions, whose region cell gives the shares as "PR=70+WC=30", has
          after its own rows each region's, part its code) and method what
          gave it (regression, adjusted or weighted); a table with gaged_q<T>
          columns adds regression_discharge and gaged_discharge;
        - layout="wide": one row per site, with q<T>, q<T>_lo<L>, q<T>_hi<L>,
          sep<T> and eyr<T> for each return period T (written 1_25, 1_5,
          1_75, 2 ... 500) and interval level L (50, 67, 90, 95), then
          q<T>_lo<L> and q<T>_hi<L> for each T and further level L; method
          is the estimate's (weighted when a row is, else adjusted when one
          is, else regression).
        levels ([84, 99]) adds the intervals at those two-sided percent
        levels; the gaged_q<T>, gaged_years and gaged_var<T> columns weight
        the sites that give them, as in floodfreq-batch.
        A site that cannot be estimated has its reason in error (the batch's
        words) and no numbers; it raises nothing. Raises ColumnsError when the
        columns make no table of sites, DataFileError when a site's region
        needs a section of the regression data file that cannot be used.
        """
        import pandas

        if not isinstance(sites, pandas.DataFrame):
            sites = pandas.DataFrame(sites)
        if isinstance(sites.columns, pandas.MultiIndex):
            raise TypeError("a table of sites has one level of column names")
        if layout not in _LAYOUTS:
            raise ValueError(f'layout must be "long" or "wide", not {layout!r}')
        names = [str(name) for name in sites.columns]
        table = self._estimate_table(names, lambda i: _cells(sites.iloc[:, i]), len(sites),
                                     layout, levels)

        names = _carried_names(sites.columns, table["fields"])
        if layout == "long":
            return _long_frame(sites, table, names)
        return _wide_frame(sites, table, names)


class Report:
    """A site report for a design submittal, as floodfreq-batch --report writes it.

    Report(data, folder, command=None): a report of estimates from `data` (a
    Data) to be written into `folder` (a str or path-like; made when missing).
    `command` is the command line that its provenance names; by default the
    Python program's own (sys.argv).

    write(sites, first_line=2) writes folder/index.html (one line per site:
    its identifier linked to its page, region, drainage area, the 100-year
    discharge with its 90 percent interval, the count of warnings, or why it
    was not estimated) and folder/sites/SITE.html, the printable page of each
    estimated site, named as the batch names its plots; returns the index's
    path. `sites` is a DataFrame (or what pandas.DataFrame takes) whose columns
    are read as estimate_frame reads them; a site column names the sites, or
    else the index does. The rows are numbered from `first_line`, as the
    batch numbers a sites file's lines (2: the line after the header), which
    a page name that another site took carries. The pages are those that
    floodfreq-batch --report writes for the same cells, but for the program
    and the command line their provenance names. Raises ColumnsError as
    estimate_frame does, DataFileError when a site's region needs a section
    of the regression data file that cannot be used, ValueError when the
    folder cannot be made or its index would replace a data file, OSError
    when a file cannot be written.
    """

    def __init__(self, data, folder, command=None):
        import sys

        self.data = data
        self.folder = os.fspath(folder)
        self.command = command if command is not None else " ".join(
            _shell_word(str(word)) for word in (sys.argv or ["python3"]))

    def write(self, sites, first_line=2):
        """Writes the report of `sites`; returns the path of its index."""
        import pandas

        if not isinstance(sites, pandas.DataFrame):
            sites = pandas.DataFrame(sites)
        names = [str(name) for name in sites.columns]
        columns = [_text_cells(sites.iloc[:, k]) for k in range(len(names))]
        if "site" not in {name.strip().lower() for name in names}:
            names.append("site")
            columns.append([str(label) for label in sites.index])
        rows = [list(row) for row in zip(*columns)] if columns else []
        return self.data._write_report(self.folder, names, rows, int(first_line), self.command,
                                       "floodfreq.Report")


def _shell_word(word):
    """A word of a command line as a shell takes it back."""
    import shlex

    return shlex.quote(word)


def _text_cells(column):
    """A column's cells as the texts of a sites file: a number's shortest text, an empty
    text for None or NaN."""
    import pandas

    texts = []
    for value in column.to_numpy(dtype=object):
        if value is None or pandas.isna(value):
            texts.append("")
        elif isinstance(value, float):
            texts.append(repr(value)[:-2] if repr(value).endswith(".0") else repr(value))
        else:
            texts.append(str(value))
    return texts


def _long_frame(sites, table, names):
    """The long records: each site's row of `sites` repeated for each of its records,
    beside the records' fields. Each column is a block of its own (pandas would copy
    every number to merge the blocks of one type: the user's first operation that needs
    them merged pays for it, if any does)."""
    import numpy
    import pandas

    positions = numpy.repeat(numpy.arange(len(sites)), table["records_of_site"])
    columns = [sites.iloc[:, k].array.take(positions) for k in range(len(sites.columns))]
    numbers = table["numbers"]
    number_fields = {name: k for k, name in enumerate(table["number_fields"])}
    columns += [numbers[:, number_fields[field]] if field in number_fields else table[field]
                for field in table["fields"]]
    frame = pandas.DataFrame(dict(zip(range(len(names)), columns)),
                             index=sites.index.take(positions), copy=False)
    frame.columns = names
    return frame


def _wide_frame(sites, table, names):
    """The wide records: each site's row of `sites` beside its record's fields, the
    numbers one block."""
    import pandas

    results = pandas.DataFrame(table["numbers"], index=sites.index, copy=False)
    for field in table["fields"][len(table["number_fields"]):]:
        results[field] = table[field]
    joined = pandas.concat([sites, results], axis=1)
    joined.columns = names
    return joined


def _unpickled_data(folder, digests):
    data = Data(folder)
    if data.digests != digests:
        raise Error(f"the data files of {data.folder} are not those of the pickled Data: "
                    "their digests differ")
    return data


def _cells(column):
    """A column's cells as the engine reads them: float64 or int64 numbers, or objects."""
    import numpy
    import pandas

    dtype = column.dtype
    if isinstance(dtype, numpy.dtype) and dtype.kind == "f":
        return numpy.array(column.to_numpy(), dtype=numpy.float64)
    if isinstance(dtype, numpy.dtype) and dtype.kind in "iu" and (
            dtype.kind == "i" or dtype.itemsize < 8):
        return numpy.array(column.to_numpy(), dtype=numpy.int64)
    cells = column.astype(object)
    cells = cells.where(pandas.notna(cells), None)
    return numpy.array(cells.to_numpy(dtype=object), dtype=object)


def _carried_names(columns, results):
    """The names of the columns of a table of results: those of the columns carried
    through, each that a result field would take prefixed with input_, then the results'."""
    key = _floodfreq._column_key
    result_keys = {key(str(name)) for name in results}
    taken = result_keys | {key(str(name)) for name in columns}
    names = []
    for name in columns:
        if isinstance(name, str) and key(name) in result_keys:
            new = "input_" + name
            while key(new) in taken:
                new = "input_" + new
            taken.add(key(new))
            name = new
        names.append(name)
    return names + list(results)
