rm velkarratnew.dat
