rm mdregdat.txt velkarratnew.dat
