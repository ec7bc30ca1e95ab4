// standin.h - what the stand-in host library tells and lets set the emulator, beside the two host
// callback entries it exports for the add-in.
#pragma once

extern "C" {
// The add-in's file name, handed out for xlGetName and the only module xlfRegister accepts.
void HostSimSetModuleName(const char* path);
// The index-th xlfRegister call (from 0, counted over the whole run) is refused: with code as the
// return code, or, for code 0, as the spreadsheet refuses, with return code 0 and #VALUE! as the result.
void HostSimRefuseRegistration(int index, int code);
// xlGetName returns code and hands out nothing.
void HostSimFailGetName(int code);

// Every host call since the last clear, one a line: "xlFree(name) -> 0".
const char* HostSimCallLog();
void HostSimClearLog();

// The accepted registrations, in order: every text the add-in passed after the module name (procedure,
// type text, function text, argument text, ..., function help, one help text an argument, ...).
int HostSimRegistrationCount();
int HostSimRegistrationTextCount(int index);
const char* HostSimRegistrationColumn(int index, int column);

// Names handed out for xlGetName and not yet handed back with xlFree.
int HostSimUnfreedNames();
// Registration results (ids and error values) handed out and not yet handed back with xlFree.
int HostSimUnfreedResults();
}
