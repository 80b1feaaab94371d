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
First
*PROPERTIES*
9
Arial
9
False
False
False

0
0
10
10
500
200
False
0
0
0

text
1
*TEXT*
2
Other
*PROPERTIES*
9
Arial
9
False
False
False

0
0
20
20
500
200
False
0
0
0

text
1
*TEXT*
1
Again
*PROPERTIES*
11
Arial
11

