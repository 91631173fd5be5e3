# The file holds only region B's section, whose header counts 99 data lines
# for its 46.
sed -n '48,94p' mdregdat.txt | sed '1s/B  46/B  99/' >new
mv new mdregdat.txt
