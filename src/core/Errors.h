#pragma once

#include <stdexcept>
#include <string>

namespace kolpex {

// Base of every fault the core raises. Analyses catch these at their top level and report the
// general message of the analysis; nothing in the core exits or aborts the process.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user's input was refused with a message already shown through the Interaction.
class InputRefused : public Error {
public:
    using Error::Error;
};

// A data table could not be opened, read or written; what() is a message for the user.
class DataTableError : public Error {
public:
    using Error::Error;
};

// A numerical routine met an argument it cannot work with (for example a probability outside [0, 1]).
class NumericFault : public Error {
public:
    using Error::Error;
};

} // namespace kolpex
