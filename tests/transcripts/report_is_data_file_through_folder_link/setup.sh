# here is a symbolic link to the working folder itself.
ln -s . here
