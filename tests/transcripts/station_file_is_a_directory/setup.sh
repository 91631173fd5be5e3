# The station-ratio file's name is taken by a folder.
rm velkarratnew.dat
mkdir velkarratnew.dat
