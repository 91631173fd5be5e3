#!/usr/bin/env python3
# Times Data.estimate_frame on the sites of the batch's benchmark (100,000
# made-up sites, the same generator and seed), read by pandas.read_csv as a
# user would, in both layouts: the sites per second of processor time, the
# best of five runs (the estimates run on one core), against the target.
#
#   PYTHONPATH=BUILD_DIR/python python3 frame_bench.py BUILD_DIR SOURCE_DIR
import io
import subprocess
import sys
import time

import pandas

import floodfreq

SITES = 100000
TARGET = 150000
RUNS = 5


def main(build, source):
    generated = subprocess.run(
        [f"{build}/batch/bench/floodfreq-batch-sites", str(SITES), "20240601",
         f"{source}/examples/velkarratnew.dat"], check=True, capture_output=True, text=True).stdout
    sites = pandas.read_csv(io.StringIO(generated))
    data = floodfreq.Data(f"{source}/examples")
    below = False
    for layout in ("long", "wide"):
        best = min(timed(lambda: data.estimate_frame(sites, layout=layout)) for _ in range(RUNS))
        rate = int(SITES / best)
        print(f"estimate_frame: {SITES} sites, layout {layout}, best of {RUNS} runs: "
              f"{best * 1000:.0f} ms of processor time, {rate} sites per second")
        below = below or rate < TARGET
    print(f"estimate_frame: {'BELOW' if below else 'meets'} the target of {TARGET} sites per "
          "second on one core")


def timed(work):
    start = time.process_time()
    work()
    return time.process_time() - start


if __name__ == "__main__":
    main(*sys.argv[1:])
