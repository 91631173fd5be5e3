# Both data files lose the line feed of their last line (region EC's last
# covariance row, station 1599000).
truncate -s -1 mdregdat.txt velkarratnew.dat
