/* Building requests and checking answers: pure functions over byte buffers, no I/O. */
#ifndef MBFRAME_H
#define MBFRAME_H

#include "mbmaster.h"

#include <stdint.h>

/* Longest frame either way: a write of MB_MAX_REGS registers (address, function, start, count,
 * byte count, data, CRC), beyond the standard's 256 bytes because our devices take 127. A
 * Report Slave ID answer of the largest byte count (3 + 255 + 2) fits too. */
#define MB_MAX_ADU (9 + 2 * MB_MAX_REGS)

/* What one exchange asks for and what its answer must look like. */
typedef struct mb_request
{
    uint8_t adu[MB_MAX_ADU];
    int len;
    uint8_t slave;
    uint8_t function;
    uint16_t start;
    uint16_t count;
    uint16_t value; /* functions 5 and 6: the value the answer echoes */
} mb_request;

/* Function 3, or 4 (input registers) when input is not 0. */
void mb_build_read(mb_request* r, uint8_t slave, uint16_t start, uint16_t count, int input);
void mb_build_write(mb_request* r, uint8_t slave, uint16_t start, uint16_t count,
                    const uint16_t* values);
void mb_build_report_slave(mb_request* r, uint8_t slave);
/* Function 1 (coils), or 2 (discrete inputs) when discrete is not 0. */
void mb_build_read_bits(mb_request* r, uint8_t slave, uint16_t start, uint16_t count,
                        int discrete);
/* Function 5: on when on is not 0. */
void mb_build_write_coil(mb_request* r, uint8_t slave, uint16_t address, int on);
/* Function 15: a coil is on when its byte is not 0. */
void mb_build_write_coils(mb_request* r, uint8_t slave, uint16_t start, uint16_t count,
                          const uint8_t* bits);
/* Function 43/14, Read Device Identification, from object first. */
void mb_build_device_id(mb_request* r, uint8_t slave, uint8_t category, uint8_t first);
/* The objects of a checked function 43/14 answer, at most max of them into objects; the count
 * taken, with *more set when the device has further objects from *next on. */
int mb_device_id_values(const uint8_t* adu, mb_device_object* objects, int max, int* more,
                        uint8_t* next);
/* Function 6. */
void mb_build_write_one(mb_request* r, uint8_t slave, uint16_t address, uint16_t value);
/* Function 8, Diagnostics: the sub-function and its one data word. */
void mb_build_diagnostics(mb_request* r, uint8_t slave, uint16_t sub_function, uint16_t data);
/* The data word of a checked function 8 answer. */
uint16_t mb_diagnostics_value(const uint8_t* adu);
/* Any function: the PDU of len bytes (1 to MB_MAX_PDU) as it is, its answer expected by the
 * rules of its function. */
void mb_build_raw(mb_request* r, uint8_t slave, const uint8_t* pdu, int len);

/* Length of the whole answer, judged from the first have bytes (at least 3): the answer's
 * expected length, or -1 when the bytes cannot begin an answer to r. */
int mb_answer_length(const mb_request* r, const uint8_t* adu, int have);

/* Checks a complete answer of len bytes: MB_DONE, MB_CRC_ERROR, MB_EXCEPTION (code in
 * *exception) or MB_OTHER_ERROR. */
int mb_check_answer(const mb_request* r, const uint8_t* adu, int len, int* exception);

/* Copies the data of a checked function 3 answer into regs, host order. */
void mb_read_values(const mb_request* r, const uint8_t* adu, uint16_t* regs);
/* Copies the bits of a checked function 1 or 2 answer into bits, one byte (0 or 1) each. */
void mb_read_bits(const mb_request* r, const uint8_t* adu, uint8_t* bits);
/* Copies the byte count and data of a checked function 17 answer into a Report Slave ID
 * buffer, cut to its size and zero-padded. */
void mb_report_slave_values(const uint8_t* adu, uint8_t* buf);

/* Modbus TCP frames: the MBAP header (transaction id, protocol id 0, length of what follows,
 * unit id) before the request's function and data, without the CRC. */
enum
{
    MB_MBAP_HEADER = 7,
    MB_MAX_MBAP = MB_MBAP_HEADER - 1 + MB_MAX_ADU - 2
};

/* Writes r as a Modbus TCP frame with the transaction id tid into out (MB_MAX_MBAP bytes) and
 * returns its length. */
int mb_mbap_request(const mb_request* r, uint16_t tid, uint8_t* out);
/* The number of bytes that follow a frame's header, or -1 when its length field cannot belong
 * to a frame that carries an answer to us. */
int mb_mbap_body_length(const uint8_t* header);
uint16_t mb_mbap_tid(const uint8_t* frame);
uint16_t mb_mbap_protocol(const uint8_t* frame);
/* The RTU frame that a complete Modbus TCP frame of len bytes carries, with the CRC appended, so
 * that the RTU checks above judge both kinds of answer alike. Returns its length. */
int mb_mbap_to_rtu(const uint8_t* frame, int len, uint8_t* adu);

#endif
