# The drainage area of the second site is followed on its line by a blank
# and 1 MiB of letters, which the read ignores.
printf 'report.txt\na\n10\n0.1\nn\ny\na\n20 '
head -c 1048576 /dev/zero | tr '\0' x
printf '\n0.1\nn\nn\n'
