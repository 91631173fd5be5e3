# A line of more than 1 MiB in each data file: region A's t values and the
# first station entry are followed by a blank and 1 MiB of letters, which the
# reads ignore as the rest of the line.
long_rest() { printf ' '; head -c 1048576 /dev/zero | tr '\0' x; printf '\n'; }
{ head -n 1 mdregdat.txt; sed -n 2p mdregdat.txt | tr -d '\n'; long_rest; tail -n +3 mdregdat.txt; } >new
mv new mdregdat.txt
{ head -n 1 velkarratnew.dat | tr -d '\n'; long_rest; tail -n +2 velkarratnew.dat; } >new
mv new velkarratnew.dat
