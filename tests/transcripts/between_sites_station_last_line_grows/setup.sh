# The station-ratio file without the line feed of its last line.
truncate -s -1 velkarratnew.dat
