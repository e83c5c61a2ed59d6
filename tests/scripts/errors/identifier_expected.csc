// PROGRAM is followed by the program's name.
program ;
begin end.
