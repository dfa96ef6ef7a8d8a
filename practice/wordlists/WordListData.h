#pragma once

// The four word lists, compiled in from set0.txt to set3.txt: plain ASCII, index 0 to 1499.
constexpr int WordListSetCount = 4;
constexpr int WordListLength = 1500;

extern const char* const WordListData[WordListSetCount][WordListLength];
