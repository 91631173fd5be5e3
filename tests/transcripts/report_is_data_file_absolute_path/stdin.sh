# The report file named by the absolute path of the station-ratio file.
echo "$PWD/velkarratnew.dat"
printf 'a\n10\n0.1\nn\nn\n'
