#include "match/board/qrv_utils.h"

GameManager* QRVUtils::GM = nullptr;
