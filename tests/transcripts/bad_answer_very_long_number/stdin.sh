# The drainage area of the second site is a number of 1 MiB digits.
printf 'report.txt\na\n10\n0.1\nn\ny\na\n'
head -c 1048576 /dev/zero | tr '\0' 1
printf '\n0.1\nn\nn\n'
