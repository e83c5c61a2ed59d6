// The program heading ends with ';'.
program Demo
begin end.
