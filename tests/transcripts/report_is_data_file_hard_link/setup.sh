# report.txt is a second name (hard link) of the station-ratio file.
ln velkarratnew.dat report.txt
