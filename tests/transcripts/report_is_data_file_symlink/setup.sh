# report.txt is a symbolic link to the regression data file.
ln -s mdregdat.txt report.txt
