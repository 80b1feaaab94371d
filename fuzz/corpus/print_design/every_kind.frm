FORMAT2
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


*GRAPHICS*
1
logo.png
10
20
300
400
*Import*[3]
1
*SHAPE*
2
1
1
255
0
3
100
200
720
360
2
square
*LINE*
3
1
0
2
0
0
1440
0
*TEXT*
2
*Import* [1] [2]
second line
*PROPERTIES*
12
Arial
12
True
False
False

0
0
100
100
2000
300
False
0
16777215
0

text
1
*TEXT*
4
*Numbering* 0001
*PROPERTIES*
10
Courier New
10
False
True
True

255
1
0
500
1000
300
True
1
0
2
3
barcode
1
*ROTATE*
1
Up the side
*PROPERTIES*
14
Arial
14
False
False
True
90
0
100
100
400
2000
0
16777215
rotate
1

