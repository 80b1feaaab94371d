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


  *graphics* 
1
logo.bmp
10
20
300
400
logo.bmp
1
*Shape*	
2
0
1
255
0
3
100
200
720
360
0
square
 *line*
3
2
16711680
4
0
480
1560
480
*TeXt*
2

  *properties*  
9
Arial
9
False
False
False

-2147483640
0
100
200
720
360
False
0
0
0

square
1
*text* 
3

*Properties*
9
Arial
9
False
False
False

-2147483640
0
0
480
1560
15
False
0
0
0

line
1
*ROTATE*
1
Up we go
*PROPERTIES*
14
Times New Roman
14
true
FALSE
-1
90
255
50
60
375
2325
1
65280
rotate
0

