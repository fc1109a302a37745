/*
 * Declares Low(), which low.cpp defines and the inline High() calls.
 */
#pragma once

int Low();
