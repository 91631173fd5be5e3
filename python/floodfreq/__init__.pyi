# Type stub of the package floodfreq, for editors and type checkers: every
# public name of the module with its type.
import os
from typing import Any, Dict, Iterable, List, Literal, Mapping, NamedTuple, Optional, Tuple, Union

import pandas

__version__: str
RETURN_PERIODS: Tuple[float, ...]

class Characteristic(NamedTuple):
    """A watershed characteristic that a region's sites give."""

    name: str
    label: str
    unit: str
    unit_words: str
    low: Optional[float]
    high: Optional[float]

class Region(NamedTuple):
    """A region of the regression equations."""

    code: str
    name: str
    characteristics: Tuple[Characteristic, ...]

def regions() -> Tuple[Region, ...]:
    """The regions of the equations, in the order of the console's menu."""

class Row(NamedTuple):
    """One return period of an estimate, rounded as the report and the batch give it."""

    return_period: float
    discharge: float
    sep_percent: float
    sep_log: float
    equivalent_years: float
    lower_50: float
    upper_50: float
    lower_67: float
    upper_67: float
    lower_90: float
    upper_90: float
    lower_95: float
    upper_95: float
    adjusted: bool
    method: str

class Proximity(NamedTuple):
    """The adjustment toward a nearby gaging station, as it came out."""

    status: str
    station: Optional[int]
    station_drainage_area: Optional[float]
    ratio: Optional[Tuple[float, ...]]
    weight: Tuple[float, ...]
    years_increment: Tuple[float, ...]

class SiteWarning(NamedTuple):
    """A warning of an estimate."""

    kind: str
    code: str
    characteristic: Optional[str]
    value: Optional[float]
    count: Optional[int]
    station: Optional[int]

class LevelInterval(NamedTuple):
    """The prediction intervals at a further two-sided level, at every return period."""

    percent: float
    lower: Tuple[float, ...]
    upper: Tuple[float, ...]

class Weighting(NamedTuple):
    """How a row was weighted with the site's gaged estimate."""

    return_period: float
    gaged_discharge: float
    gaged_years: Optional[float]
    gaged_variance: Optional[float]
    regression: Row

class RegionPart(NamedTuple):
    """One region of a basin across regions: its share and its own estimate."""

    code: str
    share: float
    weight: float
    estimate: "Estimate"

class Estimate:
    """The estimate of one site, as Data.estimate gives it."""

    @property
    def region(self) -> str: ...
    @property
    def characteristics(self) -> Dict[str, float]: ...
    @property
    def rows(self) -> Tuple[Row, ...]: ...
    @property
    def unadjusted(self) -> Optional[Tuple[Row, ...]]: ...
    @property
    def proximity(self) -> Proximity: ...
    @property
    def warnings(self) -> Tuple[SiteWarning, ...]: ...
    @property
    def levels(self) -> Tuple[LevelInterval, ...]: ...
    @property
    def weightings(self) -> Tuple[Weighting, ...]: ...
    @property
    def regions(self) -> Tuple[RegionPart, ...]: ...
    @property
    def sample_data(self) -> bool: ...
    def to_dict(self) -> Dict[str, Any]:
        """The estimate as plain dicts and lists."""
    def to_pandas(self) -> pandas.DataFrame:
        """The rows as a pandas DataFrame."""

class Data:
    """The two data files of a folder, loaded once."""

    def __init__(self, folder: Union[None, str, bytes, os.PathLike] = None) -> None: ...
    @property
    def folder(self) -> str: ...
    @property
    def digests(self) -> Dict[str, str]: ...
    @property
    def is_sample(self) -> bool: ...
    def estimate(self, region: Union[None, str, Mapping[str, float]],
                 drainage_area: Optional[float] = None, station: Optional[int] = None,
                 gaged: Optional[Mapping[float, Optional[float]]] = None,
                 gaged_years: Optional[float] = None,
                 gaged_var: Optional[Mapping[float, Optional[float]]] = None,
                 levels: Optional[Iterable[float]] = None,
                 **characteristics: Optional[float]) -> Estimate:
        """The estimate of one site."""
    def estimate_frame(self, sites: Union[pandas.DataFrame, Mapping[Any, Any]],
                       layout: Literal["long", "wide"] = "long",
                       levels: Optional[Iterable[float]] = None) -> pandas.DataFrame:
        """The estimates of many sites, as a pandas DataFrame."""

class Report:
    """A site report for a design submittal, as floodfreq-batch --report writes it."""

    def __init__(self, data: Data, folder: Union[str, os.PathLike], command: Optional[str] = None) -> None: ...
    def write(self, sites: Union[pandas.DataFrame, Mapping[Any, Any]], first_line: int = 2) -> str:
        """Writes the report of `sites`; returns the path of its index."""

class Error(Exception):
    """The base of the exceptions that floodfreq raises."""

class SiteError(Error, ValueError):
    """A site that cannot be estimated."""

    problem: str
    region: Optional[str]
    characteristic: Optional[str]
    text: Optional[str]
    value: Optional[float]

class DataFileError(Error):
    """A data file that cannot be used."""

    file: str
    name: str
    line: Optional[int]
    first_line: Optional[int]
    number: Optional[int]
    reason: str
    detail: Optional[str]

class ColumnsError(Error, ValueError):
    """A table whose columns make no table of sites."""

    problem: str
    name: str
    known: Optional[str]

__all__: List[str]
