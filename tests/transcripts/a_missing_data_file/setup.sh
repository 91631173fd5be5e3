rm mdregdat.txt
