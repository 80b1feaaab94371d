format2
True
False
720
720
5040
2880
5
2
0
0


*TEXT*
1
Cut short
*PROPERTIES*
12
Courier New
*TEXT*
2
Whole
*PROPERTIES*
12
Arial
12
True
False
False

255
1
300
100
600
285
True
1
16777215
2
1
barcode
1

