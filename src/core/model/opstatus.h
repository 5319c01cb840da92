#pragma once

// Status codes of bus operations, as the master library returns them, and the one the program
// adds. -1 means the operation was not possible. A register keeps the status of the last
// operation on it (TRegister::LastOpStatus).
enum : int
{
    mbsNoQuery = 0,    // the asynchronous request does not exist
    mbsPending = 1,    // pending for the end of the operation
    mbsProcessing = 2, // during processing
    mbsRetried = 3,    // the request was retried
    mbsDone = 4,       // answered; the buffer holds the answer
    mbsTimeout = 5,    // no answer
    mbsOtherError = 6, // a wrong, short or over-long answer, or the port failed
    mbsCRCError = 7,
    mbsAnswerCorrect = 8, // the answer is correct; taken like mbsDone
    mbsException = 9,     // the device answered with a Modbus exception
    mbsAddressTaken = 256 // not from the library: a new device address is in use
};
