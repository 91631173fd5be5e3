# A NUL byte inside the drainage area of the first station entry.
sed -i '1s/ 12\.00/ 12\x00.00/' velkarratnew.dat
