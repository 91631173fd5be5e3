#!/usr/bin/env python3
# A basin list through floodfreq on dask: the sites file read in partitions,
# each partition's estimates made by Data.estimate_frame (on dask's threads,
# or on any other scheduler's workers, to which a Data travels pickled), and
# the wide records written as one CSV file per partition.
#
#   PYTHONPATH=build/python python3 examples/basins_with_dask.py SITES.csv OUTPUT_FOLDER [BYTES]
#
# BYTES is the size of a partition of the sites file (64 MB by default). A
# site that cannot be estimated keeps its row, its reason in the error column.
import os
import sys

import dask.dataframe

import floodfreq


def main(sites_file, output_folder, partition_bytes="64MB"):
    # Every cell as text, as floodfreq-batch reads the same file.
    sites = dask.dataframe.read_csv(sites_file, dtype=str, keep_default_na=False,
                                    blocksize=partition_bytes)
    data = floodfreq.Data()  # the bundled synthetic sample data: give a folder for real work
    layout = data.estimate_frame(sites._meta, layout="wide")
    estimates = sites.map_partitions(data.estimate_frame, layout="wide", meta=layout)
    os.makedirs(output_folder, exist_ok=True)
    estimates.to_csv(os.path.join(output_folder, "estimates-*.csv"), index=False)


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: basins_with_dask.py SITES.csv OUTPUT_FOLDER [BYTES]")
    main(*sys.argv[1:])
