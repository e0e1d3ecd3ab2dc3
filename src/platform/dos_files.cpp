// Placeholder DOS file services: replaced by the real implementation.
#include "platform/dos_files.h"

namespace plat {
struct dos_stream {};
void map_drive(char , const std::string& , bool ) {  }
void unmap_all_drives() {  }
bool drive_mapped(int ) { return false; }
int dos_get_drive() { return 1; }
int dos_set_drive(int ) { return 1; }
int dos_get_cwd(int , char* ) { return 1; }
int dos_chdir(const char* ) { return 1; }
int dos_mkdir(const char* ) { return 1; }
int dos_rmdir(const char* ) { return 1; }
int host_path(const char* , std::string& ) { return 1; }
long dos_free_space(int ) { return -1; }
int dos_is_remote(int , int& ) { return 1; }
int dos_open(const char* , uint8_t , int& ) { return 1; }
int dos_create(const char* , uint8_t , int& ) { return 1; }
int dos_create_new(const char* , uint8_t , int& ) { return 1; }
int dos_create_unique(char* , size_t , uint8_t , int& ) { return 1; }
int dos_close(int ) { return 1; }
int dos_read(int , void* , size_t , size_t& ) { return 1; }
int dos_write(int , const void* , size_t , size_t& ) { return 1; }
int dos_seek(int , long , int , long& ) { return 1; }
int dos_lock(int , uint32_t , uint32_t ) { return 1; }
int dos_unlock(int , uint32_t , uint32_t ) { return 1; }
int dos_device_info(int , uint16_t& ) { return 1; }
int dos_set_device_info(int , uint16_t ) { return 1; }
int dos_dup(int , int& ) { return 1; }
int dos_delete(const char* ) { return 1; }
int dos_rename(const char* , const char* ) { return 1; }
int dos_get_attr(const char* , uint8_t& ) { return 1; }
int dos_set_attr(const char* , uint8_t ) { return 1; }
int dos_get_file_time(int , uint16_t& , uint16_t& ) { return 1; }
int dos_find_first(const char* , uint8_t , find_data& ) { return 1; }
int dos_find_next(find_data& ) { return 1; }
bool dos_wildcard_match(const char* , const char* ) { return false; }
dos_stream* dos_fopen(const char* , const char* ) { return nullptr; }
int dos_fclose(dos_stream* ) { return 1; }
size_t dos_fread(void* , size_t , size_t , dos_stream* ) { return 0; }
size_t dos_fwrite(const void* , size_t , size_t , dos_stream* ) { return 0; }
char* dos_fgets(char* , int , dos_stream* ) { return nullptr; }
int dos_fputs(const char* , dos_stream* ) { return 1; }
int dos_fgetc(dos_stream* ) { return 1; }
int dos_fputc(int , dos_stream* ) { return 1; }
int dos_fseek(dos_stream* , long , int ) { return 1; }
long dos_ftell(dos_stream* ) { return -1; }
int dos_feof(dos_stream* ) { return 1; }
int dos_ferror(dos_stream* ) { return 1; }
int dos_fflush(dos_stream* ) { return 1; }
int errno_value() { return 1; }
} // namespace plat
