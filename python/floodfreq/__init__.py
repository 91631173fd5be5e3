"""Flood-frequency estimates for ungaged stream sites, from Python.

The estimates are those of the console program floodfreq and of
floodfreq-batch, made by the same engine:

    import floodfreq
    data = floodfreq.Data()              # the bundled synthetic sample data
    site = data.estimate(region="PR", drainage_area=12.5, forest=40.0)
    print(site.rows[8])                  # the 100-year row
"""

from floodfreq._floodfreq import (
    RETURN_PERIODS,
    Characteristic,
    Region,
    __version__,
    regions,
)

__all__ = [
    "RETURN_PERIODS",
    "Characteristic",
    "Region",
    "__version__",
    "regions",
]
