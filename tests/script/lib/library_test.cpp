// The library as a whole: every routine and class is there in the order scripts see them,
// the clock routines read the program's clock, and the runner needs a display only for windows.
#include "RecordingServices.h"
#include "ScriptHost.h"
#include "script/lib/StandardRoutines.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace corvane::script {
namespace {

// A declaration text the engine refused would leave its routine out without a word.
TEST(ScriptLibrary, RegistersEveryRoutineAndClassInOrder) {
    ScriptHost host;
    // The host's constructor only stores the registration function, so even this empty program has
    // to run before there is a table to look at.
    ASSERT_EQ(host.Run("begin end."), ENoError);
    // Names are stored in upper case. The whole list is compared, so a missing, extra, doubled or
    // moved routine fails the test; a new routine must be entered here at the place where it is
    // registered.
    const std::vector<std::string> routines = {"STRGET",
                                               "STRSET",
                                               "CHR",
                                               "STRTOINT",
                                               "INTTOSTR",
                                               "UPPERCASE",
                                               "COPY",
                                               "DELETE",
                                               "INSERT",
                                               "POS",
                                               "LENGTH",
                                               "LOWERCASE",
                                               "TRIM",
                                               "INT",
                                               "FLOATTOSTR",
                                               "REPLICATE",
                                               "VERSION",
                                               "LEFT",
                                               "STRINGOFCHAR",
                                               "SETLENGTH",
                                               "ABS",
                                               "GETTYPE",
                                               "GETARRAYLENGTH",
                                               "SETARRAYLENGTH",
                                               "ASSIGNED",
                                               "LOW",
                                               "HIGH",
                                               "ORD",
                                               "PRED",
                                               "SUCC",
                                               "SIN",
                                               "COS",
                                               "TAN",
                                               "SQRT",
                                               "ROUND",
                                               "TRUNC",
                                               "PI",
                                               "TRANSFORMEXTENDEDTOSTRING",
                                               "TRANSFORMDOUBLETOSTRING",
                                               "TRANSFORMSINGLETOSTRING",
                                               "TRANSFORMINTEGERTOSTRING",
                                               "TRANSFORMSMALLINTTOSTRING",
                                               "TRANSFORMBYTETOSTRING",
                                               "TRANSFORMSHORTINTTOSTRING",
                                               "TRANSFORMWORDTOSTRING",
                                               "TRANSFORMSTRINGTOEXTENDED",
                                               "TRANSFORMSTRINGTODOUBLE",
                                               "TRANSFORMSTRINGTOSINGLE",
                                               "TRANSFORMSTRINGTOINTEGER",
                                               "TRANSFORMSTRINGTOSMALLINT",
                                               "TRANSFORMSTRINGTOBYTE",
                                               "TRANSFORMSTRINGTOSHORTINT",
                                               "TRANSFORMSTRINGTOWORD",
                                               "PROCESSMESSAGES",
                                               "GETLASTERRORCODE",
                                               "GETLASTERRORPARAM",
                                               "GETLASTERRORMODULE",
                                               "GETLASTERRORASSTRING",
                                               "RAISEERROR",
                                               "GETLASTERRORPOSITION",
                                               "ENCODEDATE",
                                               "ENCODETIME",
                                               "DECODEDATE",
                                               "DECODETIME",
                                               "DATE",
                                               "TIME",
                                               "NOW",
                                               "DATETOSTR",
                                               "TIMETOSTR",
                                               "DATETIMETOSTR",
                                               "STRTODATE",
                                               "STRTODATEDEF",
                                               "STRTOTIME",
                                               "STRTOTIMEDEF",
                                               "STRTODATETIME",
                                               "STRTODATETIMEDEF",
                                               "WRITELN"};
    std::vector<std::string> found;
    const TIfPasScript& engine = host.engine;
    // The engine keeps class methods in the same table as the plain routines. They are skipped, so
    // that the list above holds only what a script can call without an object.
    for (uint32_t i = 0; i < engine.ProcedureCount(); ++i)
        if (!engine.Procedure(i)->IsMethod()) found.push_back(engine.Procedure(i)->name);
    EXPECT_EQ(found, routines);
    // Types are only checked for being there, not for their order, and the name is printed on
    // failure because the loop would otherwise not tell which one is missing.
    for (const char* type : {"TIFSTRINGLIST", "TNOTIFYEVENT", "TCLOSEQUERYEVENT", "TKEYPRESSEVENT",
                             "TCONTROL", "TFORM", "TBUTTON", "TEDIT", "TLABEL", "TMEMO", "TDATETIME"})
        EXPECT_NE(host.engine.FindType(type), nullptr) << type;
    // A date is a plain Double to scripts, which is what lets the clock test below pass Date to
    // FloatToStr.
    EXPECT_EQ(host.engine.FindType("TDATETIME")->kind, TypeKind::Double);
}

TEST(ScriptLibrary, WithoutFloatingPointTheRealRoutinesAreLeftOut) {
    TIfPasScript engine;
    // Takes the place of the ScriptHost registration with a handler that adds the standard
    // routines alone, with the flag that leaves out floating point. The engine calls it while
    // preparing a script, so the lookups below must come after PrepareScript.
    engine.UnitRequestHandler = [](void*, TIfPasScript& e, const std::string&) -> uint16_t {
        RegisterStandardRoutines(e, true);
        return 0;
    };
    engine.PrepareScript("begin end.");
    // ABS and SUCC work on whole numbers and stay; SQRT and PI need reals and must be unknown to
    // the engine.
    EXPECT_NE(engine.FindProcedure("ABS"), nullptr);
    EXPECT_NE(engine.FindProcedure("SUCC"), nullptr);
    EXPECT_EQ(engine.FindProcedure("SQRT"), nullptr);
    EXPECT_EQ(engine.FindProcedure("PI"), nullptr);
}

TEST(ScriptLibrary, DateAndTimeComeFromTheProgramsClock) {
    // Nothing refers to this object again: being alive is enough for it to supply the program's
    // clock. It must therefore exist before the script runs and outlast it.
    RecordingServices clock; // 16 January 2013, 14:05:09.042
    ScriptHost host;
    ASSERT_EQ(host.Run(R"(
var moment: TDateTime; h, m, s, ms: word;
begin
  writeln(FloatToStr(Date));
  writeln(DateToStr(Date) + ' ' + TimeToStr(Time));
  moment := Now;
  DecodeTime(moment, h, m, s, ms);
  writeln(DateTimeToStr(moment) + ' ' + IntToStr(ms));
end.)"),
              ENoError);
    // Dates count days from 30 December 1899, which makes 16 January 2013 day 41290; Date has no
    // time of day, so the fraction is zero. Now keeps the milliseconds, but DateTimeToStr does not
    // show them, so the 42 comes from DecodeTime.
    EXPECT_EQ(host.lines, (std::vector<std::string>{"41290.000000000000", "16 Jan 2013 14:05:09",
                                                    "16 Jan 2013 14:05:09 42"}));
}

// What the runner prints for a script, with standard error, in an environment without a display.
std::string RunWithoutDisplay(const std::string& script, int& status) {
    // Removes the script when the function returns. By then pclose has waited for the runner, so
    // the file is there for the whole run.
    QTemporaryDir dir;
    const std::string path = dir.filePath("script.csc").toStdString();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the runner opens it.
    std::ofstream(path) << script;
    // The env options remove the variables that would give the runner a display or a Qt platform,
    // even if the tests themselves were started with them. The quotes allow spaces in the paths
    // but not a single quote. Standard error joins the same pipe, and the empty input keeps a
    // reading script from waiting at the terminal.
    const std::string command = "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY '" +
                                std::string(CORVANE_SCRIPT_RUNNER) + "' '" + path + "' 2>&1 </dev/null";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    // Reads until the runner closes its end, and appends by count because the buffer has no
    // terminating zero. If popen failed, the null pipe ends the loop before fread is called.
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    // pclose returns a wait status, from which the exit code has to be extracted; -1 stands for a
    // runner that could not be started at all.
    status = pipe ? WEXITSTATUS(pclose(pipe)) : -1;
    return output;
}

TEST(ScriptLibrary, TheRunnerNeedsADisplayOnlyForWindows) {
    int status = -1;
    // A string list and ProcessMessages have to work without a display, so the runner may not ask
    // for one merely because the library is loaded.
    EXPECT_EQ(RunWithoutDisplay("var l: TIfStringList; begin l := TIfStringList.Create; l.Add('x'); "
                                "writeln(IntToStr(l.Count)); ProcessMessages; end.",
                                status),
              "1\n");
    EXPECT_EQ(status, 0);
    // Declaring a TForm variable is allowed; the error comes only when Create executes, so
    // "before" is still printed. It must also reach the pipe ahead of the error text, although the
    // two may use different streams.
    EXPECT_EQ(RunWithoutDisplay("var f: TForm; begin writeln('before'); f := TForm.Create; end.", status),
              "before\nError: Script windows need a display\n");
    // A failed script must show in the exit code too, not only in the text.
    EXPECT_EQ(status, 1);
}

} // namespace
} // namespace corvane::script
