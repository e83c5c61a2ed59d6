// An array type names its element type after OF: "of expected" otherwise.
var a: array byte;
begin end.
