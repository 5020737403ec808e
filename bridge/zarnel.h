#ifndef ZARNEL_H
#define ZARNEL_H
/*
 * zarnel: the bridge-chip library.
 *
 * Opens the bridge chip of the Vyk controllers, either as its HID interface
 * ("zr_hid" followed by a number from 1) or as its storage face ("zr_udisk"
 * or "zr_cdrom" followed by a digit), exchanges framed command and reply
 * packets over HID feature reports, and passes SCSI commands to the storage
 * face.
 *
 * A handle is a small positive int. -1 means "no handle"; any value that is
 * not a live handle is refused with the error result of the call.
 */

#include <stdint.h>

#include "zarnel_export.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZR_NO_HANDLE (-1)

/* Status words of the exchanges. Any other word comes from the controller. */
#define ZR_STATUS_OK             0x0001 /* the command succeeded */
#define ZR_STATUS_FAULT          0xFFFF /* no such HID handle, unreadable report length, failed read */
#define ZR_STATUS_WRITE_FAILED   0xFFF4 /* writing a feature report failed */
#define ZR_STATUS_REPLY_OVERFLOW 0xFFF2 /* the reply does not fit the caller's buffer */
#define ZR_STATUS_SHORT_REPLY    0xFFF8 /* the reply held fewer than two bytes */
#define ZR_STATUS_TIMEOUT        0x6FF0 /* no final reply report within 900000 ms */
#define ZR_STATUS_NO_SERIAL      0xF0E0 /* ZR_GetDevSn: the query returned no data */

/* Opens a bridge device by name. The two ints are not used. Handle or -1. */
ZARNEL_EXPORT int ZR_Open(const char* name, int reserved1, int reserved2);

/* Closes a handle: 0 when it was closed, -1 otherwise. */
ZARNEL_EXPORT int ZR_Close(int handle);

/*
 * One command and its reply on a HID handle, serialised with the other
 * exchanges on the same handle. The reply buffer receives the whole reply,
 * data and the two status bytes, and must hold replyCapacity bytes;
 * *replyLength gets the number of data bytes. The time-out value only sets
 * the tag byte of the reports. Returns the status word.
 */
ZARNEL_EXPORT int ZR_Comm(int handle, int sendLength, const uint8_t* send, uint32_t* replyLength,
                          uint8_t* reply, uint32_t replyCapacity, int timeout);

/*
 * The chip's serial number: 1 with the bytes in serial and their count in
 * *length. The buffer receives the two status bytes behind the serial, so it
 * must hold two bytes more than the serial.
 */
ZARNEL_EXPORT int ZR_GetDevSn(int handle, uint32_t* length, uint8_t* serial, uint32_t serialCapacity);

/* The bare exchange with a caller-given tag byte: no lock is taken. */
ZARNEL_EXPORT uint16_t HID_Ctrl_Comm(int handle, const uint8_t* send, uint32_t sendLength, uint8_t* reply,
                                     uint32_t replyCapacity, uint32_t* replyLength, uint8_t tag);

/*
 * A SCSI command on a storage handle. The command takes at most 16 bytes,
 * the sense buffer at most 32 (*senseLength on entry) and the data at most
 * 65536 (*dataLength on entry). The time-out is in seconds. On success
 * *senseLength and *dataLength get what the device reported and the result
 * is 1; on failure the result is 0 and *dataLength holds the errno value
 * when the request reached the system.
 */
ZARNEL_EXPORT int BotUdiskTransmit(int handle, uint8_t lun, uint8_t* senseLength, uint8_t* sense,
                                   uint32_t timeoutSeconds, uint8_t commandLength, const uint8_t* command,
                                   int dataIn, uint32_t* dataLength, uint8_t* data);

#ifdef __cplusplus
}
#endif

#endif
