# Type stub of the package floodfreq, for editors and type checkers: every
# public name of the module with its type.
from typing import NamedTuple, Optional, Tuple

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
