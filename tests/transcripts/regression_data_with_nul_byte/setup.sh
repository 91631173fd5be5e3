# A NUL byte inside a t value of region A.
sed -i '2s/0\.9776/0.9\x00776/' mdregdat.txt
