mkdir "sample data"
mv mdregdat.txt velkarratnew.dat "sample data"/
