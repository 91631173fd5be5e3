# Both data files with CR LF line ends, as a Windows editor saves them.
sed -i 's/$/\r/' mdregdat.txt velkarratnew.dat
