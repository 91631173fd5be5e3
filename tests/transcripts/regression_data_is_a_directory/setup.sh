# The regression data file's name is taken by a folder.
rm mdregdat.txt
mkdir mdregdat.txt
