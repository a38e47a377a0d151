/* C entry points of the native UCI engine: one command line in, every printed line out through
 * the registered output function. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*UCIOutputCallback)(const char* text);

/* Stores the output function; call it first, start-up already prints. */
void RegisterUCIOutputCallback(UCIOutputCallback callback);
/* Start-up: tables, keys, evaluation cache, an empty position; prints "Engine starting". Returns 0. */
int main_tms(void);
/* Releases the position, the hash table and the evaluation cache. */
int end_tms(void);
/* Carries out one command line before returning ("go" runs the whole search). Only "stop" may
 * be sent from another thread while a "go" runs; every other command waits for it. */
void uci_parse_cmd(const char* command);

#ifdef __cplusplus
}
#endif
